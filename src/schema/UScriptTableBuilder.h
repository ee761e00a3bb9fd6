#pragma once

#include "platform/UNameValueList.h"
#include "schema/UForeignKeyPlan.h"
#include "schema/UTableInfoMapper.h"

#include <QString>
#include <QStringList>
#include <memory>

class TNameRegistry;
class TTableCreator;
struct TTableInfo;

// A destination table as an offline load script creates it: the statements that create it
// and its indexes, and the columns the rows are then written into.
struct TScriptTable {
    QString Schema;               // the schema and table as the CREATE TABLE names them
    QString TableName;
    QStringList SourceNames;      // the column each created column comes from, in table order
    QStringList FieldNames;       // the created columns, as the CREATE TABLE names them
    TNameValueList FieldDBTypes;  // created column = database type
    QStringList NotNullColumns;   // created columns written NOT NULL
    QString CreateTableSql;
    QStringList IndexSqls;
    // What follows the CREATE TABLE in the script: a check that stops the script with one
    // clear error when the table is not there (an existing table of the name is fine).
    QString CreatedCheck;
    // The source table it is made from (empty for columns of a query) and its foreign keys.
    QString SourceSchema;
    QString SourceTable;
    QList<TForeignKeyInfo> ForeignKeys;
    QStringList KeyColumns;  // the created primary key's columns

    // The table as the foreign keys of its run see it.
    TRunTable RunTable() const;

    // The created column that column `sourceName` goes into; empty when none does.
    QString FieldFor(const QString& sourceName) const;
    // The created columns the columns `sourceNames` go into, in their order: a name that comes
    // twice (a query selecting a column twice) takes the next created column of that source
    // name. An entry is empty when no column is left for it.
    QStringList FieldsFor(const QStringList& sourceNames) const;
    // The CREATE TABLE statement ended for a script, each statement with ";", and the check.
    QString HeaderText() const;
    // The CREATE INDEX statements, each ended with ";"; empty when there are none.
    QString TrailerText() const;
};

// Builds the table of an offline load script without a destination connection, through the
// destination's table creator: from columns with database types (the session's stored
// destination fields), from a source table translated by the type map, or from the field
// kinds of a query's result.
class TScriptTableBuilder {
public:
    // Throws when no table creator exists for the type. The registry (not owned) keeps the
    // names of tables, keys and indexes unique across the scripts of one run.
    explicit TScriptTableBuilder(const QString& destDBType, TNameRegistry* registry = nullptr);
    ~TScriptTableBuilder();

    // The columns keep their names; a column without a type gets the creator's default type.
    TScriptTable FromFields(const QString& destSchema, const QString& destTable, const QStringList& names,
                            const TNameValueList& dbTypes);
    // Keys, defaults and indexes as the mapper translates them; keyColumns are the source
    // columns the load compares (the update key). Errors of the reader pass on.
    TScriptTable FromSourceTable(const TTableInfoReader& reader, const QString& sourceDBType,
                                 const QString& sourceSchema, const QString& sourceTable, const QString& destSchema,
                                 const QString& destTable, const QStringList& keyColumns = {});
    // kinds: column = field kind name ("ftString" …).
    TScriptTable FromFieldKinds(const QString& destSchema, const QString& destTable, const TNameValueList& kinds);
    // The name a table of this name is created under, before a suffix that makes it unique.
    QString CreatedTableNameOf(const QString& name) const;
    // The statements that add the foreign keys between the tables of the plan, named through
    // this builder's registry.
    QList<TForeignKeyPlan::TStatement> ForeignKeyStatements(const TForeignKeyPlan& plan);

private:
    TScriptTable Build(const TTableInfo& info);

    QString FDestDBType;
    std::unique_ptr<TTableCreator> FCreator;
    bool FOracle = false;
};
