#pragma once

#include "session/UDestSetOptions.h"

// The destination of the one-table kinds: its destination options are the whole
// destination, saved, loaded and compared through them.
class T1ItemDestSetOptions : public TDestSetOptions {
public:
    void Save(const QString& fileName, const QString& section) override;
    // Reads the destination options, then rebuilds their structure.
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    // The destination never changes between items.
    void SelectDest(const QString& destName, const QString& sourceName) override;
    QString DescribeSet() const override;
};
