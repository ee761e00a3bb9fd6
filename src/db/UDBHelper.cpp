/*
 * Gives the base dialect's answers: names unchanged, quotes doubled in string literals, named
 * parameters as ":name", and no upsert or string-to-date function of its own. QuoteLiteral wraps
 * whatever QuoteLiteralBody returns, so a subclass changing the body or asking for the E prefix
 * changes every literal. UpsertParts checks and quotes the columns, values and key once, for
 * subclasses to build their GetUpsertSQL from. Name building goes through the virtual QuoteName,
 * so each result follows the subclass's quoting.
 */
#include "db/UDBHelper.h"

#include "platform/UException.h"

QString TDBHelper::QuoteString(const QString& text) const {
    // A text without a quote is returned as it is; "O'Neil" becomes "O''Neil", and QuoteLiteral
    // then gives 'O''Neil'.
    if (!text.contains(u'\'')) return text;
    QString out = text;
    out.replace(u'\'', QLatin1String("''"));
    return out;
}

QString TDBHelper::QuoteLiteralBody(const QString& text, bool& escapeForm) const {
    escapeForm = false;
    return QuoteString(text);
}

QString TDBHelper::QuoteLiteral(const QString& text) const {
    bool escapeForm = false;
    const QString body = QuoteLiteralBody(text, escapeForm);
    QString literal;
    literal.reserve(body.size() + 3);
    // The E appears only when a subclass's QuoteLiteralBody sets escapeForm; the base never sets
    // it.
    if (escapeForm) literal += u'E';
    literal += u'\'';
    literal += body;
    literal += u'\'';
    return literal;
}

QString TDBHelper::DoubleQuoteIdentifier(const QString& name) {
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') {
        const QString inner = name.mid(1, name.size() - 2);
        // Inner text that still has a quote after removing the doubled pairs is not well formed:
        // "a"b" is quoted again as """a""b""".
        if (QString(inner).remove(QLatin1String("\"\"")).indexOf(u'"') < 0) return name;
    }
    QString inner = name;
    inner.replace(u'"', QLatin1String("\"\""));
    return u'"' + inner + u'"';
}

TDBHelper::TUpsertParts TDBHelper::UpsertParts(const QString& schema, const QString& table, const QStringList& values,
                                               const QStringList& columns, const QString& keyColumn) const {
    // The key names its column ignoring case, as everywhere a column is looked up (the update
    // statement too); a later match wins, as there. The column's own spelling goes into the
    // statement, since a quoted name is matched exactly by the database.
    qsizetype keyIndex = -1;
    // No break: with columns Id and ID and the key "id", the index of ID is used.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(keyColumn, Qt::CaseInsensitive) == 0) keyIndex = i;
    if (keyIndex < 0)
        throw Exception(QStringLiteral("The update key \"%1\" is not among the columns written to %2")
                            .arg(keyColumn, GetQualifiedName(schema, table)));
    // Extra values are allowed; they are dropped when Values is built.
    if (values.size() < columns.size())
        throw Exception(QStringLiteral("The upsert statement for %1 has fewer values than columns")
                            .arg(GetQualifiedName(schema, table)));
    TUpsertParts parts;
    parts.Qualified = GetQualifiedName(schema, table);
    QStringList quoted, assignments;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        quoted << QuoteName(columns[i]);
        if (i != keyIndex) assignments << QuoteName(columns[i]) + u'=' + values[i];
    }
    // A key that is the only column leaves nothing to update.
    if (assignments.isEmpty())
        throw Exception(QStringLiteral("No column besides the update key \"%1\" is written to %2")
                            .arg(keyColumn, GetQualifiedName(schema, table)));
    parts.Columns = quoted.join(u',');
    parts.Values = values.mid(0, columns.size()).join(u',');
    parts.Assignments = assignments.join(u',');
    parts.KeyCondition = QuoteName(columns[keyIndex]) + u'=' + values[keyIndex];
    return parts;
}

QString TDBHelper::GetUpsertSQL(const QString& schema, const QString& table, const QStringList& values,
                                const QStringList& columns, const QString& keyColumn) const {
    (void)schema, (void)table, (void)values, (void)columns, (void)keyColumn;
    // The base has no upsert form; a dialect must override this for upserts to work.
    throw Exception(QStringLiteral("Class: ") + ClassName() + QStringLiteral(" Should implement GetUpsertSQL"));
}

QString TDBHelper::GetParamExpression(const QString& paramName, const QString& columnType) const {
    (void)columnType;
    return u':' + paramName;
}

QString TDBHelper::GetLobParamExpression(const QString& paramName, const QString& columnType) const {
    (void)columnType;
    return u':' + paramName;
}

QString TDBHelper::GetStringToDateFunction(TFieldType fieldType) const {
    (void)fieldType;
    // Throws only for a helper that says it needs such a function; otherwise the result is empty.
    if (NeedsStringToDateFunction())
        throw Exception(QStringLiteral("Class: ") + ClassName() + QStringLiteral(" Should implement GetStringToDateFunction"));
    return {};
}

QString TDBHelper::GetDateSelectExpression(const QString& column, const QString& format) const {
    (void)format;
    return QuoteName(column);
}

QString TDBHelper::GetNumberSelectExpression(const QString& column, const QString& format) const {
    (void)format;
    return QuoteName(column);
}

QString TDBHelper::GetQualifiedName(const QString& schema, const QString& table) const {
    // Both names are trimmed; a blank schema gives the table alone, as (" ", "t") gives "t".
    const QString quotedTable = QuoteName(table.trimmed());
    const QString trimmedSchema = schema.trimmed();
    return trimmedSchema.isEmpty() ? quotedTable : QuoteName(trimmedSchema) + u'.' + quotedTable;
}

QString TDBHelper::JoinQuotedNames(const QStringList& names) const {
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString& name : names) quoted << QuoteName(name);
    return quoted.join(u',');
}
