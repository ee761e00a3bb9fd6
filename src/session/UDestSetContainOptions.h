#pragma once

#include "session/UDataConvertModel.h"

#include <QStringList>
#include <memory>

class TDBObjectFactory;
class TDestBatchDBOptions;
class TDestOptions;
class TDestSchemaOptions;

// The container a many-table destination writes into: its schema, the settings every
// table shares, and the tables that exist there. It points the destination options at one
// table after the other.
class TDestSetContainOptions : public TDataConvertModel {
public:
    // A new container lists the tables of its schema.
    TDestSetContainOptions();
    ~TDestSetContainOptions() override;

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    // Re-reads the table list.
    void AfterLoad() override;
    QString Describe() const override;

    // Points the destination options at the table of that name: schema, table name, load
    // type, no fields, and a rebuilt structure.
    virtual void ApplyItem(TDestOptions& destOptions, const QString& name);
    // True when no table of that name exists in the schema (as last listed).
    virtual bool IsNewTable(const QString& name) const;
    // The schema, or the destination database's name when the schema is empty.
    virtual QString GetSetName() const;
    // A table name without "/" and "\", which no table name may hold; each becomes "_".
    virtual QString MakeTableName(const QString& name) const;

    TDestSchemaOptions& SchemaOptions() const { return *FSchema; }
    TDestBatchDBOptions& BatchOptions() const { return *FBatch; }
    const QStringList& Tables() const { return FTables; }
    // The destination side's factory; null when the process has none.
    TDBObjectFactory* Factory() const;

private:
    std::unique_ptr<TDestSchemaOptions> FSchema;
    std::unique_ptr<TDestBatchDBOptions> FBatch;
    QStringList FTables;
};
