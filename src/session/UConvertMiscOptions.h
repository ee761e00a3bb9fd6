#pragma once

#include "session/UDataConvertModel.h"

// Run settings: how many rejected rows a conversion tolerates before it stops (50 when a
// file does not say) and the log file of the run.
class TConvertMiscOptions : public TDataConvertModel {
public:
    int ErrorsToAllow = 0;
    QString LogFile;

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
};
