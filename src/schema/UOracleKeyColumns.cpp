/*
 * Adjusts the column types of a table description bound for Oracle so that its key and indexes are
 * accepted. Shape gathers the primary key's columns and each index's column list. It makes
 * time-zone stamps local in the key, the unique indexes and the foreign key columns, then hands
 * every list to NarrowTexts. NarrowTexts totals KeyBytes over a list and, when the total passes
 * the budget, shrinks the text columns through TextType and Narrowed. Every change is written into
 * the description's FieldTypes and logged.
 */
#include "schema/UOracleKeyColumns.h"

#include "base/ULog.h"
#include "db/UTableInfo.h"

#include <QRegularExpression>
#include <optional>

namespace {

// Base is lower-cased by TextType, and Bytes is the most the longest value can take.
struct TTextType {
    QString Base;  // varchar2, nvarchar2, char, nchar
    int Bytes = 0;
};

// A text type with a length, and the bytes its longest value takes.
std::optional<TTextType> TextType(const QString& type) {
    // Matches forms like VARCHAR2(100 CHAR) or nchar(10) in any case. A type with no length, such
    // as a bare varchar2, does not match and is left to KeyBytes' own cases.
    static const QRegularExpression pattern(QStringLiteral("^(n?varchar2|n?char)\\s*\\(\\s*(\\d+)\\s*(byte|char)?\\s*\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(type.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QString base = m.captured(1).toLower();
    const int n = m.captured(2).toInt();
    const bool national = base.startsWith(u'n');
    const bool chars = m.captured(3).compare(QLatin1String("char"), Qt::CaseInsensitive) == 0;
    // For example, varchar2(100 char) gives 400 bytes, nvarchar2(100) gives 200, and varchar2(100)
    // or varchar2(100 byte) gives 100. A national type is counted as two bytes per character
    // whatever suffix it has.
    return TTextType{base, national ? 2 * n : chars ? 4 * n : n};
}

// The type of at most that many bytes, within the longest its base type may be: VARCHAR2 and
// NVARCHAR2 hold 4,000 bytes, CHAR and NCHAR 2,000.
QString Narrowed(const TTextType& text, int bytes) {
    // The cap follows the base type: char(3000 char) narrowed to a share of 2500 ends as char(2000
    // byte).
    bytes = qMin(bytes, text.Base.endsWith(QLatin1String("varchar2")) ? 4000 : 2000);
    // National types are sized in two-byte characters, so the bytes are halved: a share of 1500
    // gives nvarchar2(750). The floor of 1 keeps the length valid when the share is tiny.
    if (text.Base.startsWith(u'n')) return QStringLiteral("%1(%2)").arg(text.Base).arg(qMax(1, bytes / 2));
    // Other texts are written with BYTE, so the length is a byte count, as the budget is.
    return QStringLiteral("%1(%2 byte)").arg(text.Base).arg(qMax(1, bytes));
}

QStringList Columns(const QString& list) {
    QStringList columns;
    // Splits on commas, drops empty parts and trims names: "a, b,,c" gives a, b, c.
    for (const QString& column : list.split(u',', Qt::SkipEmptyParts)) columns << column.trimmed();
    return columns;
}

void NarrowTexts(TTableInfo& info, const QStringList& columns) {
    int total = 0, fixed = 0;
    QStringList texts;
    for (const QString& column : columns) {
        const QString type = info.FieldTypes.Value(column);
        const int bytes = TOracleKeyColumns::KeyBytes(type);
        total += bytes;
        if (TextType(type))
            texts << column;
        else
            fixed += bytes;
    }
    // Nothing changes when the list fits or holds no text column. Otherwise only text columns
    // shrink, and fixed-width columns keep their bytes.
    if (total <= TOracleKeyColumns::kKeyBudgetBytes || texts.isEmpty()) return;
    // Each text column gets an equal part of what the fixed columns leave. With a budget of 6000,
    // one number (22) and two varchar2(4000) columns give (6000-22)/2 = 2989 each. The floor of 1
    // applies when the fixed columns alone reach the budget.
    const int share = qMax(1, (TOracleKeyColumns::kKeyBudgetBytes - fixed) / int(texts.size()));
    for (const QString& column : texts) {
        const QString type = info.FieldTypes.Value(column);
        const TTextType text = *TextType(type);
        // A text already within its share keeps its type. The share is not recomputed, so bytes it
        // leaves unused are not handed to the others.
        if (text.Bytes <= share) continue;
        const QString narrowed = Narrowed(text, share);
        // Nothing is written or logged when the rewritten text equals the old type.
        if (narrowed == type) continue;
        info.FieldTypes.SetValue(column, narrowed);
        TLog::GetLogger().Warn(QStringLiteral("The column %1 of %2 is created as %3 instead of %4: the columns (%5) of a key "
                                              "or index may take at most %6 bytes on Oracle; a longer value is a failed row.")
                                   .arg(column, info.TableName, narrowed, type, columns.join(u','))
                                   .arg(TOracleKeyColumns::kKeyBudgetBytes));
    }
}

// A TIMESTAMP WITH TIME ZONE column made TIMESTAMP WITH LOCAL TIME ZONE: its new type, or
// nothing when it is of another type.
std::optional<QString> MakeTimeZoneLocal(TTableInfo& info, const QString& column) {
    // The type is lower-cased, so TIMESTAMP(6) WITH TIME ZONE is stored as timestamp(6) with local
    // time zone.
    QString type = info.FieldTypes.Value(column).toLower();
    // The text "with local time zone" does not contain "with time zone", so a column that is
    // already local is left as it is and not logged.
    if (!type.startsWith(QLatin1String("timestamp")) || !type.contains(QLatin1String("with time zone"))) return std::nullopt;
    type.replace(QLatin1String("with time zone"), QLatin1String("with local time zone"));
    info.FieldTypes.SetValue(column, type);
    return type;
}

}  // namespace

// Text types use TextType's count, raw(n) counts n, and the fixed types follow. For example,
// timestamp(6) with time zone gives 13 and date gives 7. Anything unlisted, such as clob, gives 0
// and adds nothing to a list's total.
int TOracleKeyColumns::KeyBytes(const QString& type) {
    if (const auto text = TextType(type)) return text->Bytes;
    const QString t = type.trimmed().toLower();
    static const QRegularExpression raw(QStringLiteral("^raw\\s*\\(\\s*(\\d+)\\s*\\)$"));
    if (const auto m = raw.match(t); m.hasMatch()) return m.captured(1).toInt();
    if (t.startsWith(QLatin1String("number")) || t.startsWith(QLatin1String("float"))) return 22;
    if (t == u"binary_float") return 4;
    if (t == u"binary_double") return 8;
    if (t == u"date") return 7;
    if (t.startsWith(QLatin1String("timestamp"))) return t.contains(QLatin1String("with time zone")) ? 13 : 11;
    if (t.startsWith(QLatin1String("interval day"))) return 11;
    if (t.startsWith(QLatin1String("interval year"))) return 5;
    // A text type with no length counts as one character: 1 byte, or 2 for the national types.
    if (t == u"char" || t == u"varchar2" || t == u"nchar" || t == u"nvarchar2") return t.startsWith(u'n') ? 2 : 1;
    return 0;
}

void TOracleKeyColumns::Shape(TTableInfo& info) {
    QStringList keyColumns;
    // PrimaryKeys holds column=bool pairs; only the true ones form the key, kept in list order.
    for (qsizetype i = 0; i < info.PrimaryKeys.Count(); ++i)
        if (info.PrimaryKeys.BoolValue(info.PrimaryKeys.Name(i))) keyColumns << info.PrimaryKeys.Name(i);
    // The key goes into both passes even when empty; an empty list changes nothing in either of
    // them.
    QList<QStringList> uniqueLists{keyColumns};
    QList<QStringList> allLists{keyColumns};
    for (qsizetype i = 0; i < info.IndexColumns.Count(); ++i) {
        const QStringList columns = Columns(info.IndexColumns.ValueFromIndex(i));
        allLists << columns;
        // Only indexes typed exactly UNIQUE join the time-zone pass, while every index is checked
        // against the byte budget.
        if (info.IndexTypes.Value(info.IndexColumns.Name(i)) == QLatin1String("UNIQUE")) uniqueLists << columns;
    }

    for (const QStringList& columns : uniqueLists)
        for (const QString& column : columns) {
            // The type is read before MakeTimeZoneLocal rewrites it, so the log line names the old
            // type.
            const QString type = info.FieldTypes.Value(column);
            if (const std::optional<QString> local = MakeTimeZoneLocal(info, column))
                TLog::GetLogger().Warn(QStringLiteral("The column %1 of %2 is created as %3: Oracle takes no %4 column in a "
                                                      "primary key or unique constraint; the instant is kept, not its offset.")
                                           .arg(column, info.TableName, *local, type));
        }

    // A foreign key refers to a key, whose time zone column was made local above: its own
    // column goes the same way, or Oracle could not join the two.
    for (const TForeignKeyInfo& key : info.ForeignKeys)
        for (const QString& column : key.Columns)
            if (const std::optional<QString> local = MakeTimeZoneLocal(info, column))
                TLog::GetLogger().Warn(QStringLiteral("The column %1 of %2 is created as %3, as the key its foreign key %4 "
                                                      "refers to is: the instant is kept, not its offset.")
                                           .arg(column, info.TableName, *local, key.Name));

    // Runs after the time-zone passes, so a stamp made local counts 11 bytes, not 13. Lists are
    // handled in order on the updated types, so a column in several overflowing lists ends no
    // larger than the smallest share it got.
    for (const QStringList& columns : allLists) NarrowTexts(info, columns);
}
