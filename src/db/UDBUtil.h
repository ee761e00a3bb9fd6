#pragma once

#include <QString>

// Database type names. Any type or provider text ("PostgreSQL", "postgresql 15", "Postgres")
// reduces to the short type name ("Postgres"); two types are compared by their short names,
// lower-cased.

// "Postgres" for any text containing "postgres" (any case); then "sql server" → "MsSql",
// "mysql" → "Mysql", "sqlite" → "Sqlite", "dbf" → "DBF"; anything else unchanged.
QString GetShortDBType(const QString& name);

// The provider name of a short type: "MsSql" → "SQL Server", "Mysql" → "MySQL",
// "Postgres" → "PostgreSQL", "Sqlite" → "SQLite"; anything else unchanged.
QString GetDisplayDBType(const QString& shortName);

// The qualified class name of a database type's class for a role:
// "U" + short + role + "." + "T" + short + role.
QString GetDBClassName(const QString& dbType, const QString& role);

// Expands the abbreviations a product may name its types with: "My" → "Mysql",
// "Ora" → "Oracle", "PG" → "Postgres", "Sql" → "MsSql", "Mdb" → "Access"; others unchanged.
QString ExpandShortDBType(const QString& name);
