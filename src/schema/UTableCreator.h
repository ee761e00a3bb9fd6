#pragma once

#include "platform/UObject.h"

#include <QString>
#include <QStringList>
#include <memory>

class TDBHelper;
class TNameRegistry;
class TSqlExecutor;
struct TFieldInfo;
struct TForeignKeyInfo;
struct TTableInfo;

// Turns a table description into one CREATE TABLE statement and its CREATE INDEX statements
// for one database, runs them through an SQL executor, and owns that database's naming rules
// and the type vocabulary the table designer offers.
//
// Calling order: SetExecutor before anything runs statements; SetTableInfo; then
// BuildAndExecute, or BuildAndCreateTable and later ExecuteIndexes, or BuildStatements and
// GetSQLText to show the statements. The naming operations need neither.
//
// Names and default values never reach the SQL unprotected: tables and columns are quoted,
// key and index names are reduced to letters, digits and "_", defaults are written as numbers
// only when they are numbers and as string literals otherwise.
class TTableCreator : public TObject {
public:
    // What the table designer offers for a database.
    struct TVocabulary {
        QStringList FieldTypeNames;  // the column types, in the order offered
        QString DefaultFieldType;    // the type of a column written without one
        QStringList LobTypeNames;    // large-object types, refused as primary-key types
    };

    ~TTableCreator() override;

    // The creator registered for the database type (any spelling the type rules accept);
    // throws when none is registered or it is no TTableCreator.
    static std::unique_ptr<TTableCreator> NewTableCreator(const QString& dbType);

    // Not owned; must outlive every run.
    virtual void SetExecutor(TSqlExecutor* executor) { FExecutor = executor; }
    // The description to build from; kept by reference, never changed.
    void SetTableInfo(const TTableInfo* tableInfo) {
        FTableInfo = tableInfo;
        if (tableInfo) FBuiltTableName.clear();
    }
    // Not owned. The table, key and index names of every build are taken from it, so the
    // objects of one run never share a name; without one, names are unique within a build.
    void SetNameRegistry(TNameRegistry* registry) { FRegistry = registry; }

    // Builds CreateTableSQL, IndexSQLs and ColumnNames from the table description.
    // A column is written NOT NULL when the description says so and when it is a key column;
    // a unique index leaves its columns nullable, as unique keys accept NULLs. The key lists
    // its columns in the description's key order. Every index whose column list differs from
    // the key's is created, one per column list (the unique one when a unique and a plain
    // index share a list). Key and index names are quoted, in the database's case.
    void BuildStatements();
    // Builds, creates the table and, when that succeeded, its indexes. A failing statement
    // raises the executor's exception; the statements after it are not run.
    bool BuildAndExecute();
    // Builds and creates the table only; the index statements wait for ExecuteIndexes, so the
    // table can be filled before it is indexed.
    bool BuildAndCreateTable();
    void ExecuteIndexes();
    // CreateTableSQL, CR LF, then every index statement followed by CR LF.
    QString GetSQLText() const;

    // The statement that adds a foreign key to a created table, once every table it joins is
    // filled: ALTER TABLE … ADD CONSTRAINT … FOREIGN KEY (…) REFERENCES … (…), with the actions
    // the database has. key names the tables and columns as created; its name is made unique
    // in the run, as key and index names are.
    struct TForeignKeySql {
        QString Name;  // the constraint's name as created
        QString Sql;
    };
    TForeignKeySql ForeignKeySql(const QString& schema, const QString& table, const TForeignKeyInfo& key);
    // The created names of the key columns of the description in use, in key order.
    QStringList KeyColumnNames() const;
    // Whether a foreign key must refer to the primary key: the database wants a key
    // constraint there, and the other unique column lists are created as unique indexes.
    virtual bool ForeignKeyNeedsPrimaryKey() const { return false; }
    // Whether a column of this created type may refer to a key column of that one.
    virtual bool ForeignKeyTypesMatch(const QString&, const QString&) const { return true; }

    const QString& CreateTableSQL() const { return FCreateTableSQL; }
    const QStringList& IndexSQLs() const { return FIndexSQLs; }
    // The column names as the last build wrote them: cut to the length limit, made unique.
    const QStringList& ColumnNames() const { return FColumnNames; }
    // The columns of the last build written NOT NULL, by their created names.
    const QStringList& NotNullColumnNames() const { return FNotNullColumnNames; }
    // The schema and table of the table description as the build names them (after a build,
    // with the suffix that made the table name unique in the run).
    QString CreatedSchemaName() const;
    QString CreatedTableName() const;
    // The name a table of this name is created under, before any suffix: in the database's
    // case where it has one, cut to the length limit.
    QString CreatedTableNameOf(const QString& name) const;

    // A name the database accepts: trimmed, without quote and refused characters, separators
    // replaced by "_", cut to the length limit, in the database's case. Field names also lose a
    // table prefix: "orders.order" becomes "order", "t-order.order_id" becomes "t_order_id".
    QString NormalizeTableName(const QString& name) const;
    QString NormalizeFieldName(const QString& name) const;
    // Empty for an acceptable name, else the message the designer shows.
    QString ValidateTableName(const QString& name) const;
    QString ValidateFieldName(const QString& name) const;
    QString ValidateIndexName(const QString& name) const;

    const QStringList& FieldTypeNames() const { return FVocabulary.FieldTypeNames; }
    // The whole-table type choices: the database's default text type, then its large-object
    // text type. Not changed by the configured default type.
    const QStringList& FieldTypeModes() const { return FFieldTypeModes; }
    const QStringList& LobTypeNames() const { return FVocabulary.LobTypeNames; }
    // The database's default text type, or config.ini's [DBImport] DefaultFieldType when set.
    const QString& DefaultFieldType() const { return FDefaultFieldType; }

    virtual int MaxTableNameLength() const { return 255; }
    // Also the limit for index and key constraint names.
    virtual int MaxFieldNameLength() const { return 255; }
    virtual QString NormalizeCase(const QString& name) const { return name; }
    virtual bool SupportsAutoIncrement() const { return false; }
    virtual bool SupportsDefaultValue() const { return true; }
    virtual bool SupportsNotNull() const { return true; }
    virtual bool SupportsIndexes() const { return true; }

protected:
    TTableCreator(std::unique_ptr<TDBHelper> helper, TVocabulary vocabulary);

    virtual void BeforeExecute() {}
    virtual void AfterExecute() {}
    virtual QString GetQualifiedTableName() const;
    virtual QString GetFieldTypeText(const QString& type) const { return type; }
    // " DEFAULT … " for the column, or empty when its default cannot be written for its type.
    // Asked only for a column with a default.
    virtual QString GetDefaultClause(const TFieldInfo& field) const = 0;
    virtual QString GetAutoIncrementClause(const TFieldInfo& field) const = 0;
    virtual QString GetTableOptions() const { return {}; }
    // Whether index names need only be unique within their table; when not, the table name
    // is appended to them.
    virtual bool IndexNamesPerTable() const { return true; }
    // Whether partial and expression indexes are created, from the source's own SQL (a
    // database of the source's kind only).
    virtual bool CreatesExpressionIndexes() const { return false; }
    // " ON DELETE …" / " ON UPDATE …" for an action of a foreign key (event is "DELETE" or
    // "UPDATE"); empty for NO ACTION and for what the database does not have.
    virtual QString ForeignKeyActionClause(const QString& event, const QString& action, const QString& keyName) const;
    // Whether the names of created tables and columns take the database's case (NormalizeCase):
    // a database that reads unquoted names in one case gets quoted names in that case too, so
    // that they are found as users write them.
    virtual bool CreatesNamesInItsCase() const { return false; }
    QString CreatedName(const QString& name) const { return CreatesNamesInItsCase() ? NormalizeCase(name) : name; }
    // Whether the database refuses this column name whatever the quoting; such a column is
    // created with a "_" after its name.
    virtual bool RefusesColumnName(const QString&) const { return false; }

    const TDBHelper& Helper() const { return *FHelper; }
    const TTableInfo* TableInfo() const { return FTableInfo; }
    TSqlExecutor* Executor() const { return FExecutor; }
    // The value as a string literal of the database: quoted, inner quotes doubled.
    QString StringLiteral(const QString& value) const;

private:
    QString NormalizeName(const QString& name, int maxLength, bool isFieldName) const;
    QString Validate(const QString& name, int maxLength, const QString& what) const;
    // Letters, digits and "_" only, starting with a letter: safe unquoted in any database.
    static QString SafeObjectName(const QString& name);
    QString BuildColumns();
    // The created name of a column of the description.
    QString CreatedColumnName(const QString& column) const;
    // A key or index name: letters, digits and "_", in the database's case, unique in the run.
    QString ObjectName(TNameRegistry& names, const QString& name, const char* what) const;
    void BuildIndexes(TNameRegistry& names, const QStringList& keyColumns);
    void BuildExpressionIndexes(TNameRegistry& names);

    std::unique_ptr<TDBHelper> FHelper;
    TVocabulary FVocabulary;
    QStringList FFieldTypeModes;
    QString FDefaultFieldType;
    const TTableInfo* FTableInfo = nullptr;
    TSqlExecutor* FExecutor = nullptr;
    TNameRegistry* FRegistry = nullptr;
    QString FBuiltTableName;
    QString FCreateTableSQL;
    QStringList FIndexSQLs;
    QStringList FColumnNames;
    QStringList FNotNullColumnNames;
};

// Lends a table description to a creator for one build: the creator keeps the description
// only while it builds from it.
class TTableInfoInUse {
public:
    TTableInfoInUse(TTableCreator& creator, const TTableInfo& info) : FCreator(creator) { creator.SetTableInfo(&info); }
    ~TTableInfoInUse() { FCreator.SetTableInfo(nullptr); }
    TTableInfoInUse(const TTableInfoInUse&) = delete;
    TTableInfoInUse& operator=(const TTableInfoInUse&) = delete;

private:
    TTableCreator& FCreator;
};
