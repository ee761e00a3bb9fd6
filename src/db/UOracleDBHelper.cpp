/*
 * Oracle's SQL dialect for the shared helper: name quoting, bind expressions for interval columns,
 * a MERGE-based upsert, names of string-to-date functions, ROWNUM row limits, formatted select
 * expressions and a test for statements that cannot be counted. Every method only builds or
 * inspects text and runs nothing on the server.
 */
#include "db/UOracleDBHelper.h"

#include "base/URttiUtil.h"
#include "platform/UException.h"

namespace {
const TClassRegistration<TOracleDBHelper> kTOracleDBHelperRegistration("TOracleDBHelper");
}

QString TOracleDBHelper::QuoteName(const QString& name) const {
    const QString quoted = DoubleQuoteIdentifier(name);
    // Only the text between the first and last characters is searched, so the enclosing quotes
    // don't count. Any quote left inside raises an Exception that names the original name.
    if (QStringView(quoted).mid(1, quoted.size() - 2).contains(u'"'))
        throw Exception(QStringLiteral("The name %1 holds a double quote, which an Oracle name cannot hold").arg(name));
    return quoted;
}

QString TOracleDBHelper::GetParamExpression(const QString& paramName, const QString& columnType) const {
    // The test is a case-insensitive prefix after trimming, e.g. "INTERVAL DAY(2) TO SECOND(6)"
    // gives TO_DSINTERVAL(:p). Other types, including interval year to month, get plain :p.
    if (columnType.trimmed().startsWith(QLatin1String("interval day"), Qt::CaseInsensitive))
        return QStringLiteral("TO_DSINTERVAL(:") + paramName + u')';
    return u':' + paramName;
}

QString TOracleDBHelper::GetUpsertSQL(const QString& schema, const QString& table, const QStringList& values,
                                      const QStringList& columns, const QString& keyColumn) const {
    const TUpsertParts p = UpsertParts(schema, table, values, columns, keyColumn);
    // A single-row MERGE against dual, with its clauses separated by CRLF line breaks.
    return QStringLiteral("MERGE INTO ") + p.Qualified + QStringLiteral(" USING dual ON (") + p.KeyCondition +
           QStringLiteral(")\r\nWHEN MATCHED THEN UPDATE SET ") + p.Assignments +
           QStringLiteral("\r\nWHEN NOT MATCHED THEN INSERT (") + p.Columns + QStringLiteral(")\r\nVALUES (") +
           p.Values + u')';
}

QString TOracleDBHelper::GetStringToDateFunction(TFieldType fieldType) const {
    switch (fieldType) {
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime: return QStringLiteral("to_date");
        case TFieldType::ftTimeStamp: return QStringLiteral("to_timestamp");
        case TFieldType::ftTimeStampOffset: return QStringLiteral("to_timestamp_tz");
        // Any other field type gives an empty string.
        default: return {};
    }
}

QString TOracleDBHelper::AddRowLimit(const QString& statement, qint64 n) const {
    QString inner = statement.trimmed();
    while (inner.endsWith(u';')) inner = inner.chopped(1).trimmed();
    return QStringLiteral("select * from (") + inner + QStringLiteral(") where ROWNUM <= ") + QString::number(n);
}

QString TOracleDBHelper::GetDateSelectExpression(const QString& column, const QString& format) const {
    const QString q = QuoteName(column);
    // An empty format or "default" in any case gives the bare quoted column. Otherwise to_char is
    // aliased with the quoted name, so the result column keeps its name.
    if (format.isEmpty() || format.toLower() == u"default") return q;
    return QStringLiteral("to_char(%1,'%2') %1").arg(q, QuoteString(format));
}

QString TOracleDBHelper::GetNumberSelectExpression(const QString& column, const QString& format) const {
    const QString q = QuoteName(column);
    if (format.isEmpty()) return q;
    // ltrim removes the leading blank that to_char leaves for a sign.
    return QStringLiteral("ltrim(to_char(%1,'%2')) %1").arg(q, QuoteString(format));
}

bool TOracleDBHelper::CanCountRecords(const QString& statement) const {
    const QString lower = statement.toLower();
    // This is a plain substring test on the lower-cased text, so " pivot" or " unpivot" anywhere,
    // even inside a literal, rules out counting.
    return !lower.contains(QLatin1String(" pivot")) && !lower.contains(QLatin1String(" unpivot"));
}
