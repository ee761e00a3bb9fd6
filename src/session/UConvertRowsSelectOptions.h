#pragma once

#include "session/UDataConvertModel.h"

// Which rows an item converts: all, or LoadRows rows after skipping SkipRows, when
// LoadRowsType is "part" (any case).
class TConvertRowsSelectOptions : public TDataConvertModel {
public:
    QString LoadRowsType;
    int LoadRows = 0;
    int SkipRows = 0;

    bool IsPart() const;

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
};
