#pragma once

#include "session/UItemMapOptions.h"

// The item map of the one-to-one kinds: one item, nothing to store.
class T1To1ItemMapOptions : public TItemMapOptions {
public:
    void Save(const QString&, const QString&) override {}
    void Load(const QString&, const QString&) override {}
    bool Equals(const TDataConvertModel& other) const override;
    void SelectItem(int index) override;
};
