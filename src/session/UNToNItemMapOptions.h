#pragma once

#include "session/UItemMapItem.h"
#include "session/UItemMapOptions.h"

#include <QList>
#include <memory>

class TTableItemMapDestColumnOptions;
class TTableItemMapSourceColumnOptions;

// The item map of "TableSetToTableSet": every selected source table goes into a table of
// its own, an existing one or one created for it ("To Be Created"), with a column mapping
// per source table.
class TNToNItemMapOptions : public TItemMapOptions {
public:
    TNToNItemMapOptions();
    ~TNToNItemMapOptions() override;

    // Makes the column options of the source and destination kinds.
    void Init(TConvertSessionObjectFactory& factory, const TConvertTypeOptions& convertType) override;
    void SetSourceSet(TSourceSetOptions* sourceSet) override;
    void SetDestSet(TDestSetOptions* destSet) override;
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    // The selected entries of the item list.
    int GetItemCount() const override;
    // Points the source at the index-th selected entry's table and the destination at its
    // table (created first when needed), with the entry's column mapping.
    void SelectItem(int index) override;
    void AfterConvertItem(int index) override;
    QStringList FinishRun() override;
    // The source tables of the selected entries.
    QStringList GetSourceItemNames() const override;

    QList<TItemMapItem>& Items() { return FItems; }
    const QList<TItemMapItem>& Items() const { return FItems; }
    TTableItemMapSourceColumnOptions& SourceColumn() const { return *FSourceColumn; }
    TTableItemMapDestColumnOptions& DestColumn() const { return *FDestColumn; }

private:
    // The position in the item list of the index-th selected entry.
    int GetOriginIndex(int index) const;

    QList<TItemMapItem> FItems;
    std::unique_ptr<TTableItemMapSourceColumnOptions> FSourceColumn;
    std::unique_ptr<TTableItemMapDestColumnOptions> FDestColumn;
};
