#include "db/UPostgresDBHelper.h"

#include "base/URttiUtil.h"

namespace {
const TClassRegistration<TPostgresDBHelper> kRegistration("TPostgresDBHelper");
}

QString TPostgresDBHelper::GetUpsertSQL(const QString& schema, const QString& table, const QStringList& values,
                                        const QStringList& columns, const QString& keyColumn) const {
    const TUpsertParts p = UpsertParts(schema, table, values, columns, keyColumn);
    return QStringLiteral("WITH upsert AS (UPDATE ") + p.Qualified + QStringLiteral(" SET ") + p.Assignments +
           QStringLiteral(" WHERE ") + p.KeyCondition + QStringLiteral(" RETURNING *)\r\nINSERT INTO ") + p.Qualified +
           QStringLiteral(" (") + p.Columns + QStringLiteral(") SELECT ") + p.Values +
           QStringLiteral(" WHERE NOT EXISTS (SELECT * FROM upsert)");
}

QString TPostgresDBHelper::AddRowLimit(const QString& statement, qint64 n) const {
    return statement + QStringLiteral(" limit ") + QString::number(n);
}
