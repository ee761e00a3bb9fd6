/*
 * Builds PostgreSQL SQL text for TPostgresDBHelper. This covers an upsert that puts an UPDATE and
 * a guarded INSERT in one statement, literal bodies that change to the escape form when a
 * backslash appears, and a row limit appended as a limit clause.
 */
#include "db/UPostgresDBHelper.h"

#include "base/URttiUtil.h"

namespace {
const TClassRegistration<TPostgresDBHelper> kTPostgresDBHelperRegistration("TPostgresDBHelper");
}

QString TPostgresDBHelper::GetUpsertSQL(const QString& schema, const QString& table, const QStringList& values,
                                        const QStringList& columns, const QString& keyColumn) const {
    // The UPDATE runs first, and the INSERT adds the row only when the update returned no rows.
    const TUpsertParts p = UpsertParts(schema, table, values, columns, keyColumn);
    return QStringLiteral("WITH upsert AS (UPDATE ") + p.Qualified + QStringLiteral(" SET ") + p.Assignments +
           QStringLiteral(" WHERE ") + p.KeyCondition + QStringLiteral(" RETURNING *)\r\nINSERT INTO ") + p.Qualified +
           QStringLiteral(" (") + p.Columns + QStringLiteral(") SELECT ") + p.Values +
           QStringLiteral(" WHERE NOT EXISTS (SELECT * FROM upsert)");
}

QString TPostgresDBHelper::QuoteLiteralBody(const QString& text, bool& escapeForm) const {
    escapeForm = text.contains(u'\\');
    if (!escapeForm) return QuoteString(text);
    QString body;
    body.reserve(text.size() + 8);
    for (QChar c : text) {
        // Backslashes and single quotes are doubled, e.g. a\b'c gives the body a\\b''c, with
        // escapeForm set to true.
        if (c == u'\\' || c == u'\'') body += c;
        body += c;
    }
    return body;
}

QString TPostgresDBHelper::AddRowLimit(const QString& statement, qint64 n) const {
    return statement + QStringLiteral(" limit ") + QString::number(n);
}
