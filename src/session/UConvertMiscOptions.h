#pragma once

#include "session/UDataConvertModel.h"

// Run settings: how many rejected rows a conversion tolerates before it stops (50 when a
// file does not say), the log file of the run, and how long one statement of the run may take
// and wait for a lock, in seconds (0, the default: no limit).
class TConvertMiscOptions : public TDataConvertModel {
public:
    int ErrorsToAllow = 0;
    QString LogFile;
    int StatementTimeout = 0;
    int LockTimeout = 0;

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
};
