#pragma once

#include "dbaccess/UDBField.h"
#include "platform/UNameValueList.h"
#include "platform/UObject.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <memory>
#include <utility>

class TDBConnection;
class TDBHelper;
struct TTableInfo;

// A table whose rows a plain SELECT of another table also returns: one of its partitions or
// a table inheriting from it, at any depth.
struct TDescendantTable {
    QString Schema;
    QString Table;
    // A partition holds rows only on behalf of its partitioned table; an inheriting table is
    // a table of its own that the parent's SELECT happens to read as well.
    bool Partition = false;

    bool operator==(const TDescendantTable& other) const = default;
};

// Reads metadata of one connected database: schemas, tables, views, the columns, indexes
// and primary key of a table. Names are always sent to the server as bound parameters.
// Boolean texts written into table descriptions are -1 and "0".
class TDBDictionary : public TObject {
public:
    TDBDictionary();
    ~TDBDictionary() override;

    // Remembers the connection (not owned) and makes the dialect helper of its provider.
    void Bind(TDBConnection* connection);
    TDBConnection* Connection() const { return FConnection; }
    const TDBHelper& Helper() const { return *FHelper; }

    // The schema shown in the object browser of this side.
    QString BrowsedSchema;

    // Fills IndexColumns and IndexTypes of info with the table's indexes (the primary key's
    // included), columns in index order. Partial and expression indexes are left out.
    virtual void LoadIndexes(const QString& schema, const QString& table, TTableInfo& info) = 0;
    virtual void LoadPrimaryKey(const QString& schema, const QString& table, TTableInfo& info) {
        (void)schema, (void)table, (void)info;
    }
    virtual QString NormalizeName(const QString& name) const { return name; }
    // The name under which the database stores a name written without quotes ("orders" is
    // ORDERS on Oracle); a name in double quotes without them. This base: the name itself.
    virtual QString StoredName(const QString& name) const { return name; }
    // The schema and table a user's names stand for, found the way the database resolves
    // them. This base: the names themselves.
    virtual std::pair<QString, QString> ResolveTableName(const QString& schema, const QString& table) {
        return {schema, table};
    }
    virtual QString GetLogonName() const;
    virtual QStringList GetSchemas() = 0;
    virtual QString GetCurrentSchema() = 0;
    // The tables of the schema, each once: a partitioned table is one table, its partitions
    // are not listed (its rows are read through it).
    virtual QStringList GetTableNames(const QString& schema) = 0;
    // The views of the schema, materialized views among them (both copy as tables do).
    virtual QStringList GetViewNames(const QString& schema) = 0;
    // Every table below the table in its partition or inheritance tree, ordered by schema and
    // name. This base: none.
    virtual QList<TDescendantTable> GetDescendantTables(const QString& schema, const QString& table) {
        (void)schema, (void)table;
        return {};
    }
    // A condition for the WHERE clause of a plain SELECT of a table that leaves out the rows
    // stored in the given descendant tables of it; empty when there are none to leave out.
    virtual QString LeaveOutRowsOfCondition(const QList<TDescendantTable>& descendants) const {
        (void)descendants;
        return {};
    }
    // column = type text, in column order.
    virtual TNameValueList GetDBFieldTypes(const QString& schema, const QString& table) = 0;
    // The type text GetDBFieldTypes would give a table column of the result column's type, so
    // that the columns of a query map to the same types as a table's.
    virtual QString ResultColumnTypeText(const TDBFieldDef& field) const { return field.DBTypeName; }
    // The table's description; a table that does not exist gives one without columns.
    virtual std::unique_ptr<TTableInfo> GetTableInfo(const QString& schema, const QString& table) = 0;
    // Columns that alone make up a unique index, in index order.
    virtual QStringList GetUniqueKeyColumns(const QString& schema, const QString& table);
    virtual QString GetDropTableSQL(const QString& schema, const QString& table) const;

    QString GetQualifiedName(const QString& schema, const QString& table) const;
    QString GetSelectAllSQL(const QString& schema, const QString& table) const;
    QString GetCountSQL(const QString& schema, const QString& table) const;
    // Column names of the table without reading a row; empty when the table cannot be read.
    QStringList GetFieldNames(const QString& schema, const QString& table);
    bool HasSchemas() const;
    QString GetDatabaseName() const;

protected:
    TDBConnection& Conn() const;
    // First column of every row of a statement with named text parameters.
    QStringList Column(const QString& sql, const TNameValueList& params) const;

    TDBConnection* FConnection = nullptr;
    std::unique_ptr<TDBHelper> FHelper;
};
