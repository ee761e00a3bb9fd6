#pragma once

#include "session/USourceSetOptions.h"

// The source of a one-item session ("TableToTable", "QueryToTable"): its source options are
// the whole source.
class T1ItemSourceSetOptions : public TSourceSetOptions {
public:
    void Save(const QString& fileName, const QString& section) override;
    // Reads the source options, then their sample.
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    int GetItemCount() const override { return 1; }
    QString DescribeSet() const override;
};
