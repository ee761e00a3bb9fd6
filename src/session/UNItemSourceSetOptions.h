#pragma once

#include "session/USourceSetOptions.h"

#include <QHash>
#include <memory>

class TSourceSetChoiceOptions;
class TTableSourceOptions;

// The source of a set session ("TableSetToTable", "TableSetToTableSet"): the chosen tables
// of one schema, converted one after the other through the one table source.
class TNItemSourceSetOptions : public TSourceSetOptions {
public:
    TNItemSourceSetOptions();
    ~TNItemSourceSetOptions() override;

    // Also makes the choice of tables of the kind and hands the set type to the source.
    void Init(TConvertSessionObjectFactory& factory, const QString& sourceKind, const QString& setType) override;
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    void AfterLoad() override;
    void AfterRun(const QStringList& succeededItems) override;
    // Points the table source at the selected table at index and reads its sample.
    void SelectItem(int index) override;
    int GetItemCount() const override;
    QString DescribeSet() const override;
    QStringList GetItemNames() const override { return GetItems(); }
    // Refuses a partitioned table named together with one of its partitions, and reads an
    // inheritance parent without the rows of the tables below it that the run reads itself.
    void PrepareRun(const QStringList& itemsToRead) override;

    int IndexOfItem(const QString& name) const;
    QStringList GetItems() const;
    QString MapItemName(const QString& name) const;
    TSourceSetChoiceOptions& Choice() const { return *FChoice; }
    TTableSourceOptions& TableSource() const;

private:
    std::unique_ptr<TSourceSetChoiceOptions> FChoice;
    // Per item of the run being prepared: the condition that leaves out the rows other items
    // of the run read.
    QHash<QString, QString> FRowFilters;
};
