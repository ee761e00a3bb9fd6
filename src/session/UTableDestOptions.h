#pragma once

#include "platform/UNameValueList.h"
#include "session/UDestOptions.h"

#include <memory>

class TDBObjectFactory;
class TDBTableStruct;
class TDestSchemaOptions;
class TDestTableOptions;
class TTableStruct;
struct TScriptTable;
class TSqlWriter;
class TUniDBWriter;

// One table of the destination database as the destination of an item. It keeps the
// table's structure, restricted to the mapped fields, and writes either into the table or,
// when a SQL file is named, into that file.
class TTableDestOptions : public TDestOptions {
public:
    TTableDestOptions();
    ~TTableDestOptions() override;

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    // Rebuilds the destination structure of the named table.
    void AfterLoad() override;
    QString Describe() const override;

    bool IsItemToConvert() const override;
    bool WritesStructureOnly() const override;
    QString DescribeDest() const override;
    QString GetItemDestName() const override;
    QString GetItemDestSchema() const override;
    void InitFieldsFromStruct() override;
    // Without a stored column map the source's columns feed the destination columns they pair
    // with (TColumnMatcher); a stored map keeps its order, and fields past the source's
    // columns are fed by none. Columns fed by none are left out of the statement, so their
    // defaults apply. Refuses, naming the columns, a source column without a destination
    // column, a computed column given a value, and a NOT NULL column without a default that
    // no source column feeds; and a load type the session file left empty.
    void FitToSource(const QStringList& sourceColumns) override;
    // A further source of a table others fill too: its columns must pair with the columns
    // the first source's did, in any order.
    void CheckSharedSource(const QStringList& sourceColumns) override;

    QString GetSchema() const;
    // Also the table options' copy.
    void SetSchema(const QString& schema);
    QString GetTable() const;
    void SetTable(const QString& table);
    QString GetLoadType() const;
    // Also forgets that the session file left the load type empty.
    void SetLoadType(const QString& loadType);
    QString GetUpdateKey() const;
    void SetUpdateKey(const QString& updateKey);
    QString GetSqlFile() const;
    void SetSqlFile(const QString& fileName);
    QString GetSqlFileEncoding() const;
    void SetSqlFileEncoding(const QString& encoding);
    // The database type of mapped field i: the table's, else the one the session file holds.
    QString GetFieldDBType(int i) const;
    TNameValueList GetStructFieldTypes() const;
    QStringList GetStructFieldNames() const;
    // The destination side's factory; null when the process has none.
    TDBObjectFactory* GetFactory() const;

    // The table an offline load script creates before its rows (its item map built it from
    // the source table); the structure then takes its columns. Kept until cleared or loaded.
    void SetScriptTable(const TScriptTable& table);
    void ClearScriptTable();
    const TScriptTable* ScriptTable() const { return FScriptTable.get(); }
    // Rows go into the SQL file of a table this process cannot reach: the file then starts
    // with the table's CREATE TABLE.
    bool WritesOfflineScript() const;

    // The schema and the table with its load settings, which the target page edits.
    TDestSchemaOptions& SchemaOptions() const { return *FSchema; }
    TDestTableOptions& TableOptions() const { return *FTable; }
    TDBTableStruct& Struct() const { return *FStruct; }
    // The writers, made on first use; null before.
    TUniDBWriter* DBWriter() const { return FDBWriter.get(); }
    TSqlWriter* SqlWriter() const { return FSqlWriter.get(); }

protected:
    void CreateWriters() override;
    void FreeWriters() override;
    void PrepareWriter() override;

private:
    // The structure of a table this process cannot read: the mapped fields with the
    // database types the session file stores.
    void FillOfflineStruct();
    // Header and trailer of an offline script: from the script table, else from the stored
    // fields, else (no fields stored) from the source once the writer meets it.
    void PrepareOfflineScript();
    void TakeColumnsFromSource(TTableStruct& source);
    void UseScriptTable(const TScriptTable& table);
    // The column of the destination table a session field names (same name, the column the
    // script creates for it, or the same name in another case); the name itself when none.
    QString ActualFieldName(const QString& name) const;
    // The session's fields, formats and NULLIF texts on the structure, by ActualFieldName.
    void UseSessionFields();
    // The destination columns the source's columns pair with, in the source's order; source
    // columns paired with a computed column go to leftOut instead.
    QStringList PairedFields(const QStringList& sourceColumns, QStringList& leftOut) const;
    // Whether FitToSource works on this item: a table of the connected destination.
    bool FitsExistingTable() const;

    std::unique_ptr<TDestSchemaOptions> FSchema;
    std::unique_ptr<TDestTableOptions> FTable;
    std::unique_ptr<TDBTableStruct> FStruct;
    std::unique_ptr<TUniDBWriter> FDBWriter;
    std::unique_ptr<TSqlWriter> FSqlWriter;
    // field = database type, as the session file holds them.
    TNameValueList FStoredDBTypes;
    std::unique_ptr<TScriptTable> FScriptTable;
    // The session file holds "LoadType=" with nothing after it: no run may guess one.
    bool FLoadTypeBlankInFile = false;
};
