/*
 * Maps field kinds of the data-access layer to destination column types through one of two fixed
 * tables, which SetDestDBType picks by database kind. GetTypeForFieldKind returns empty until a
 * known database has been set. Lookups ignore case, and a kind with no row falls back to the
 * table's "unknown" row.
 */
#include "schema/UDelphiFieldTypeMap.h"

#include "base/UDBImportSettings.h"
#include "db/UDBUtil.h"

namespace {

using TRow = TDelphiFieldTypeMap::TRow;

constexpr TRow kOracleTypes[] = {
    {"integer", "number"},
    {"largeint", "number"},
    {"bytes", "blob"},
    {"boolean", "number(1)"},
    {"string", "varchar2(255)"},
    {"datetime", "date"},
    {"date", "date"},
    // Oracle has no time-of-day type; a date holds the time on some day.
    {"time", "date"},
    {"timestamp", "timestamp"},
    {"float", "number"},
    {"blob", "blob"},
    {"widestring", "nvarchar2(255)"},
    {"memo", "clob"},
    {"unknown", "varchar2(255)"},
};

constexpr TRow kPostgresTypes[] = {
    {"integer", "integer"},
    {"largeint", "bigint"},
    {"bytes", "bit(127)"},
    {"boolean", "boolean"},
    {"string", "varchar(255)"},
    {"datetime", "timestamp"},
    {"date", "date"},
    {"time", "time"},
    {"timestamp", "timestamp"},
    // Exact decimal: a query's floating value keeps every digit it was given as text.
    {"float", "numeric"},
    {"blob", "bytea"},
    {"widestring", "varchar(255)"},
    {"memo", "text"},
    {"unknown", "varchar(255)"},
};

// This is a linear search that ignores case. The first row whose kind matches wins, and a kind
// with no row gives an empty string.
QString Lookup(std::span<const TRow> table, const QString& kind) {
    for (const TRow& row : table)
        if (kind.compare(QLatin1String(row.Kind), Qt::CaseInsensitive) == 0) return QString::fromLatin1(row.Type);
    return {};
}

}  // namespace

void TDelphiFieldTypeMap::SetDestDBType(const QString& name) {
    FDestDBType = name;
    const QString kind = GetShortDBType(name).toLower();
    if (kind == QLatin1String("oracle"))
        FTable = kOracleTypes;
    else if (kind == QLatin1String("postgres"))
        FTable = kPostgresTypes;
}

QString TDelphiFieldTypeMap::GetTypeForFieldKind(const QString& kind) const {
    if (FTable.empty()) return {};
    // Case is lowered first, so "ftString" and "FTSTRING" both become "string". remove then
    // deletes every "ft" in the name, not only a leading one.
    const QString key = kind.toLower().remove(QLatin1String("ft"));
    // The configured default replaces only the string row; widestring and memo still come from the
    // table.
    if (key == QLatin1String("string") && !TDBImportSettings::DefaultFieldType().isEmpty())
        return TDBImportSettings::DefaultFieldType();
    const QString type = Lookup(FTable, key);
    // For example, "ftWideMemo" becomes "widememo", which has no row, so PostgreSQL gets
    // varchar(255).
    return type.isEmpty() ? Lookup(FTable, QStringLiteral("unknown")) : type;
}
