#pragma once

#include <QString>
#include <span>

// Proposes a destination column type for a field kind of the data-access layer (ftString,
// ftLargeint, …), for columns that come from a query rather than a table. Tables exist for
// PostgreSQL and Oracle.
class TDelphiFieldTypeMap {
public:
    // Any name GetShortDBType understands; a database without a table keeps the one in use.
    void SetDestDBType(const QString& name);
    // The kind's type; the "unknown" type for a kind without a row; empty before a database is
    // set. String columns get config.ini's [DBImport] DefaultFieldType when it is set.
    QString GetTypeForFieldKind(const QString& kind) const;

    struct TRow {
        const char* Kind;  // the kind's name without "ft", lower case
        const char* Type;
    };

private:
    QString FDestDBType;
    std::span<const TRow> FTable;
};
