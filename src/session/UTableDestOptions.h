#pragma once

#include "platform/UNameValueList.h"
#include "session/UDestOptions.h"

#include <memory>

class TDBObjectFactory;
class TDBTableStruct;
class TDestSchemaOptions;
class TDestTableOptions;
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
    QString DescribeDest() const override;
    QString GetItemDestName() const override;
    void InitFieldsFromStruct() override;

    QString GetSchema() const;
    // Also the table options' copy.
    void SetSchema(const QString& schema);
    QString GetTable() const;
    void SetTable(const QString& table);
    QString GetLoadType() const;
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

    std::unique_ptr<TDestSchemaOptions> FSchema;
    std::unique_ptr<TDestTableOptions> FTable;
    std::unique_ptr<TDBTableStruct> FStruct;
    std::unique_ptr<TUniDBWriter> FDBWriter;
    std::unique_ptr<TSqlWriter> FSqlWriter;
    // field = database type, as the session file holds them.
    TNameValueList FStoredDBTypes;
};
