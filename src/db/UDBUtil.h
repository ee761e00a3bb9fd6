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
QString GetDBTypeFromPrefix(const QString& name);

#include "dbaccess/UFieldKind.h"

#include <QDateTime>
#include <cstdint>

// Field-kind groups.
bool IsBinaryLobType(TFieldType type);  // var-bytes, BLOB, graphic, Oracle BLOB
bool IsMemoType(TFieldType type);       // memo, formatted memo, Oracle CLOB, wide memo
bool IsLobType(TFieldType type);
bool IsDateTimeType(TFieldType type);   // date, time, date-time, time stamp (with offset)
// Small integer, integer, word, float, currency, BCD, auto-increment, large integer and short
// integer (not FMT BCD, long word, byte, extended or single).
bool IsNumericType(TFieldType type);

// The type text contains "varchar", "(" and ")".
bool IsVarcharWithLength(const QString& typeText);

// "hh:mm:ss" of a duration, seconds rounded.
QString FormatElapsed(std::int64_t milliseconds);
// The time still needed at the pace so far; 0 when nothing is done or the total is 0.
std::int64_t EstimateRemaining(std::int64_t done, std::int64_t total, std::int64_t elapsedMs);
// Replaces #yyyy#, #mm#, #dd#, #hh#, #mi#, #ss# (any case) with the parts of now.
QString ExpandDateTags(const QString& text, const QDateTime& now = QDateTime::currentDateTime());

// A bind parameter name for a column: characters that cannot appear in a parameter name
// become "_", line breaks are dropped, anything from the first "/" on is dropped, then
// "p_" + the first 26 characters + "_0".
QString MakeParamName(const QString& column);
