#pragma once

#include "db/UDBHelper.h"

// PostgreSQL's dialect.
class TPostgresDBHelper : public TDBHelper {
public:
    QString QuoteName(const QString& name) const override { return DoubleQuoteIdentifier(name); }
    // A text with a backslash is written as E'...' with the backslash doubled: a plain '...'
    // would read the backslash as an escape on a server with standard_conforming_strings off,
    // and a value could then end the literal and run as SQL.
    QString QuoteLiteralBody(const QString& text, bool& escapeForm) const override;
    bool UseTransactions() const override { return false; }
    // WITH upsert AS (UPDATE … RETURNING *) INSERT … WHERE NOT EXISTS (SELECT * FROM upsert)
    QString GetUpsertSQL(const QString& schema, const QString& table, const QStringList& values,
                         const QStringList& columns, const QString& keyColumn) const override;
    bool NeedsStringToDateFunction() const override { return true; }
    QString GetStringToDateFunction(TFieldType) const override { return QStringLiteral("to_timestamp"); }
    QString GetTestSQL() const override { return QStringLiteral("select now()"); }
    // A transaction gets its id with its first change.
    QString GetPendingChangesSQL() const override {
        return QStringLiteral("select case when txid_current_if_assigned() is null then 0 else 1 end");
    }
    QString AddRowLimit(const QString& statement, qint64 n) const override;
    QString GetBlobTypeName() const override { return QStringLiteral("BYTEA"); }
    QString GetClobTypeName() const override { return QStringLiteral("TEXT"); }
};
