#include "db/UDBUtil.h"

#include <array>
#include <utility>

QString GetShortDBType(const QString& name) {
    static const std::array rules = {
        std::pair{"postgres", "Postgres"}, std::pair{"sql server", "MsSql"}, std::pair{"mysql", "Mysql"},
        std::pair{"sqlite", "Sqlite"},     std::pair{"dbf", "DBF"},
    };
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
    for (const auto& [type, provider] : rules)
        if (shortName == QLatin1String(type)) return QString::fromLatin1(provider);
    return shortName;
}

QString GetDBClassName(const QString& dbType, const QString& role) {
    const QString s = GetShortDBType(dbType);
    return u'U' + s + role + u'.' + u'T' + s + role;
}

QString ExpandShortDBType(const QString& name) {
    static const std::array rules = {
        std::pair{"My", "Mysql"}, std::pair{"Ora", "Oracle"}, std::pair{"PG", "Postgres"},
        std::pair{"Sql", "MsSql"}, std::pair{"Mdb", "Access"},
    };
    for (const auto& [shortName, type] : rules)
        if (name == QLatin1String(shortName)) return QString::fromLatin1(type);
    return name;
}
