#pragma once

#include "session/UDestSetOptions.h"

#include <memory>

class TDestSetContainOptions;

// The destination of the many-table kind: a container (a schema) whose tables the
// destination options are pointed at one after the other. Only the container is saved,
// loaded and compared.
class TNItemDestSetOptions : public TDestSetOptions {
public:
    TNItemDestSetOptions();
    ~TNItemDestSetOptions() override;

    // Also makes the container of the kind.
    void Init(TConvertSessionObjectFactory& factory, const QString& destKind) override;
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    void AfterLoad() override;
    // Points the destination options at the table destName of the container.
    void SelectDest(const QString& destName, const QString& sourceName) override;
    QString DescribeSet() const override;

    TDestSetContainOptions& Container() const { return *FContainer; }

private:
    std::unique_ptr<TDestSetContainOptions> FContainer;
};
