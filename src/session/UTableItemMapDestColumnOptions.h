#pragma once

#include "schema/UForeignKeyPlan.h"
#include "schema/UNameRegistry.h"
#include "schema/UTableCreateHelper.h"
#include "session/UDataConvertModel.h"
#include "session/UFieldsMapStringTranslator.h"
#include "session/UItemMapItem.h"

#include <QList>
#include <QPair>
#include <memory>

class TCreateDestTableCommand;
class TDestSetContainOptions;
class TDestSetOptions;
class TNItemSourceSetOptions;
class TSourceSetOptions;
struct TScriptTable;

// The destination column of a many-to-many item map: the destination table of every item
// (TableMaps) and the column mapping of every source table (FieldsMaps). It creates the
// destination tables marked "To Be Created" and maps all columns of a table it created.
class TTableItemMapDestColumnOptions : public TDataConvertModel {
public:
    TTableItemMapDestColumnOptions();
    ~TTableItemMapDestColumnOptions() override;

    // The list belongs to the item map options; the sets to the session.
    void SetItems(QList<TItemMapItem>* items) { FItems = items; }
    void SetSourceSet(TSourceSetOptions* sourceSet) { FSourceSet = sourceSet; }
    void SetDestSet(TDestSetOptions* destSet) { FDestSet = destSet; }

    // TableMaps from the item list, and FieldsMaps.
    void Save(const QString& fileName, const QString& section) override;
    // Gives the items of the list their stored flag and destination; stored pairs of
    // sources the list lacks are added.
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;

    // Points the current source's column selection and the destination's fields at the
    // map of that source; for a table just created, maps every column and stores the map.
    // A table its script creates goes to the destination options first; it maps every
    // column unless the entry names its table and that source has a stored map.
    // Refuses, before anything is created for the item, a stored column map that cannot be
    // read or that names a column the source does not have.
    void CheckFieldsMap(const QString& sourceName) const;
    void ApplyFieldsMap(const QString& sourceName);
    // The table the item writes into: name made a valid table name, created from the
    // current source table when the destination schema lacks it. A failed creation is
    // logged and the item goes on with the name. When the tables' scripts go into a folder,
    // the table is not created but described for the head of its script; without a
    // destination connection every table is, as nothing tells which ones exist.
    QString EnsureDestTable(const QString& name);
    // Builds the indexes of a table created for the item, after its rows are in.
    void AfterConvertItem();
    // After the last item: adds the foreign keys between the tables the run created and
    // loaded (unless the session says CreateForeignKeys=0); with script folders, writes them
    // into a script of their own, to be run after the tables' scripts. The messages of the
    // keys the database refused.
    QStringList FinishRun();
    // The first item of a run: the names of tables created by earlier runs are free again.
    // Within a run every created table, key and index gets a name of its own.
    void BeginRun();
    QString GetDestName(int position) const;

    bool Created() const { return FCreated; }
    // The stored fields map of a source table; empty when none is stored.
    QString FieldsMap(const QString& sourceName) const;
    void SetFieldsMap(const QString& sourceName, const QString& map);
    const QList<QPair<QString, QString>>& FieldsMaps() const { return FFieldsMaps; }

private:
    TNItemSourceSetOptions& SourceSet() const;
    TDestSetContainOptions& Container() const;
    TCreateDestTableCommand& Command();
    void DescribeScriptTable(const QString& tableName);
    bool IsToBeCreated(const QString& sourceName) const;

    QList<TItemMapItem>* FItems = nullptr;
    TSourceSetOptions* FSourceSet = nullptr;
    TDestSetOptions* FDestSet = nullptr;
    QList<QPair<QString, QString>> FFieldsMaps;
    TTableCreateHelper FCreateHelper;
    std::unique_ptr<TCreateDestTableCommand> FCommand;
    TFieldsMapStringTranslator FTranslator;
    bool FCreated = false;
    // The created table's indexes wait for its rows.
    bool FIndexesPending = false;
    // The table the current item's script creates; null when the script creates none.
    std::unique_ptr<TScriptTable> FScriptTable;
    // The names the scripts of this run create.
    TNameRegistry FScriptNames;
    // The tables the scripts of this run create, for their foreign keys.
    TForeignKeyPlan FScriptKeys;
    // The script files this run wrote, by table.
    QStringList FScriptFiles;
    // The current item loads a table of the destination it did not create.
    bool FLoadsExistingTable = false;
    void WriteForeignKeyScript();
};
