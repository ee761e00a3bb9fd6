#pragma once

#include "db/UUniDBDictionary.h"

#include <QHash>

// Metadata of a PostgreSQL database, read from information_schema and pg_catalog.
class TPostgresDBDictionary : public TUniDBDictionary {
public:
    void LoadIndexes(const QString& schema, const QString& table, TTableInfo& info) override;
    // Quoted when it has upper-case letters, as PostgreSQL folds unquoted names.
    QString NormalizeName(const QString& name) const override;
    QStringList GetSchemas() override;
    // "public" when the server cannot say.
    QString GetCurrentSchema() override;
    QStringList GetTableNames(const QString& schema) override;
    QStringList GetViewNames(const QString& schema) override;
    QList<TDescendantTable> GetDescendantTables(const QString& schema, const QString& table) override;
    // "tableoid NOT IN (...)": every row knows the table that stores it.
    QString LeaveOutRowsOfCondition(const QList<TDescendantTable>& descendants) const override;
    TNameValueList GetDBFieldTypes(const QString& schema, const QString& table) override;
    QString ResultColumnTypeText(const TDBFieldDef& field) const override;
    std::unique_ptr<TTableInfo> GetTableInfo(const QString& schema, const QString& table) override;

    // The type text of a column as information_schema describes it: numeric(p,s),
    // character varying(n); an unbounded length or precision leaves the parentheses empty.
    static QString TypeText(const QString& dataType, const QString& length, const QString& precision,
                            const QString& scale);

private:
    // The statement describing the columns of the table, view or materialized view.
    QString ColumnsSql(const QString& schema, const QString& table) const;
    // Indexes with their columns in index order; partial and expression indexes are left to
    // ReadExpressionIndexes.
    void ReadIndexes(const QString& schema, const QString& table, TTableInfo& info, bool primaryKeyAsIndex);
    void ReadExpressionIndexes(const QString& schema, const QString& table, TTableInfo& info);
    void ReadForeignKeys(const QString& schema, const QString& table, TTableInfo& info);
    void ReadSequences(TTableInfo& info);

    // Result column type name = its enum type text, or empty for a type that is no enum.
    mutable QHash<QString, QString> FEnumTypes;
};
