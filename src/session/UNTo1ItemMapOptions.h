#pragma once

#include "session/UItemMapOptions.h"

// The item map of "TableSetToTable": every source table goes into the one destination
// table, which is prepared for the first item and finished after the last. Nothing to store.
class TNTo1ItemMapOptions : public TItemMapOptions {
public:
    void Save(const QString&, const QString&) override {}
    void Load(const QString&, const QString&) override {}
    bool Equals(const TDataConvertModel& other) const override;
    // Selects the source table and tells the destination where in the group the item is.
    void SelectItem(int index) override;
};
