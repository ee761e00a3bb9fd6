/*
 * Stateless helpers for database type names, field-kind groups, progress timing, date tags in text
 * and bind parameter names. Type names pass through three tables: a substring match to a short
 * name, an exact match back to a provider name, and an exact match on abbreviations. The short
 * name also builds the class names the factory creates objects by.
 */
#include "db/UDBUtil.h"

#include <array>
#include <utility>

QString GetShortDBType(const QString& name) {
    // Rules are tried in order and the first match wins, so order decides for a text that contains
    // more than one part.
    static const std::array rules = {
        std::pair{"postgres", "Postgres"}, std::pair{"sql server", "MsSql"}, std::pair{"mysql", "Mysql"},
        std::pair{"sqlite", "Sqlite"},     std::pair{"dbf", "DBF"},
    };
    // Matching is done on the lower-cased text, so "PostgreSQL" matches "postgres". An unmatched
    // name comes back in its original case.
    const QString lower = name.toLower();
    for (const auto& [part, type] : rules)
        if (lower.contains(QLatin1String(part))) return QString::fromLatin1(type);
    return name;
}

QString GetDisplayDBType(const QString& shortName) {
    static const std::array rules = {
        std::pair{"MsSql", "SQL Server"}, std::pair{"Mysql", "MySQL"}, std::pair{"Postgres", "PostgreSQL"},
        std::pair{"Sqlite", "SQLite"},
    };
    // The match is exact and case-sensitive, so "mssql" comes back unchanged.
    for (const auto& [type, provider] : rules)
        if (shortName == QLatin1String(type)) return QString::fromLatin1(provider);
    return shortName;
}

QString GetDBClassName(const QString& dbType, const QString& role) {
    const QString s = GetShortDBType(dbType);
    // For example, "SQL Server" with role "DBHelper" gives "UMsSqlDBHelper.TMsSqlDBHelper".
    return u'U' + s + role + u'.' + u'T' + s + role;
}

QString GetDBTypeFromPrefix(const QString& name) {
    static const std::array rules = {
        std::pair{"My", "Mysql"}, std::pair{"Ora", "Oracle"}, std::pair{"PG", "Postgres"},
        std::pair{"Sql", "MsSql"}, std::pair{"Mdb", "Access"},
    };
    // The match is exact and case-sensitive: "PG" maps to "Postgres" but "pg" is returned as is.
    for (const auto& [shortName, type] : rules)
        if (name == QLatin1String(shortName)) return QString::fromLatin1(type);
    return name;
}

bool IsBinaryLobType(TFieldType type) {
    return type == TFieldType::ftVarBytes || type == TFieldType::ftBlob || type == TFieldType::ftGraphic ||
           type == TFieldType::ftOraBlob;
}

bool IsMemoType(TFieldType type) {
    return type == TFieldType::ftMemo || type == TFieldType::ftFmtMemo || type == TFieldType::ftOraClob ||
           type == TFieldType::ftWideMemo;
}

bool IsLobType(TFieldType type) { return IsBinaryLobType(type) || IsMemoType(type); }

bool IsDateTimeType(TFieldType type) {
    return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime ||
           type == TFieldType::ftTimeStamp || type == TFieldType::ftTimeStampOffset;
}

bool IsNumericType(TFieldType type) {
    switch (type) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftWord:
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftBCD:
        case TFieldType::ftAutoInc:
        case TFieldType::ftLargeint:
        case TFieldType::ftShortint: return true;
        default: return false;
    }
}

bool IsVarcharWithLength(const QString& typeText) {
    return typeText.contains(QLatin1String("varchar")) && typeText.contains(u'(') && typeText.contains(u')');
}

QString FormatElapsed(std::int64_t milliseconds) {
    // For example, 3,725,400 ms gives hours 1, minutes 125,400 / 60,000 = 2 and seconds (5,400 +
    // 500) / 1,000 = 5, so "01:02:05". Hours above 99 print with more digits.
    const std::int64_t hours = milliseconds / 3600000;
    const std::int64_t minutes = (milliseconds % 3600000) / 60000;
    const std::int64_t seconds = ((milliseconds % 60000) + 500) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

std::int64_t EstimateRemaining(std::int64_t done, std::int64_t total, std::int64_t elapsedMs) {
    if (done == 0 || total == 0) return 0;
    // The total time is projected as elapsed / (done / total), then elapsed is subtracted. For
    // example, 25 of 100 done after 10,000 ms gives 40,000 − 10,000 = 30,000 ms.
    return std::int64_t(double(elapsedMs) / (double(done) / double(total))) - elapsedMs;
}

QString ExpandDateTags(const QString& text, const QDateTime& now) {
    // Text without any "#" skips all six replacements.
    if (!text.contains(u'#')) return text;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString out = text;
    // The year is zero-padded to four digits and every other part to two.
    out.replace(QLatin1String("#yyyy#"), QStringLiteral("%1").arg(now.date().year(), 4, 10, QLatin1Char('0')),
                Qt::CaseInsensitive);
    // "#mm#" is the month and "#mi#" the minute.
    out.replace(QLatin1String("#mm#"), two(now.date().month()), Qt::CaseInsensitive);
    out.replace(QLatin1String("#dd#"), two(now.date().day()), Qt::CaseInsensitive);
    out.replace(QLatin1String("#hh#"), two(now.time().hour()), Qt::CaseInsensitive);
    out.replace(QLatin1String("#mi#"), two(now.time().minute()), Qt::CaseInsensitive);
    out.replace(QLatin1String("#ss#"), two(now.time().second()), Qt::CaseInsensitive);
    return out;
}

QString MakeParamName(const QString& column) {
    // Everything a parameter marker cannot hold becomes "_" (the statement parser reads a
    // name as letters, digits and "_"; any other character, ";" or "{" as much as a blank,
    // would end the name early and leave a parameter that is never bound).
    const qsizetype slash = column.indexOf(u'/');
    // For example, "Price/Unit" keeps only "Price".
    const QStringView kept = slash >= 0 ? QStringView(column).left(slash) : QStringView(column);
    QString name;
    name.reserve(kept.size());
    for (QChar ch : kept) {
        // Line breaks are dropped outright rather than turned into "_".
        if (ch == u'\n' || ch == u'\r') continue;
        name += ch.isLetterOrNumber() || ch == u'_' ? ch : QChar(u'_');
    }
    // For example, "Order Date" gives "p_Order_Date_0". "p_" plus the name is cut to 28
    // characters, so a name is at most 30 long.
    return (QStringLiteral("p_") + name).left(28) + QStringLiteral("_0");
}
