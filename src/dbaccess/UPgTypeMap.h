#pragma once

#include "dbaccess/UDBField.h"
#include "dbaccess/UFieldKind.h"

#include <QString>

// Field kinds of PostgreSQL's built-in types, by type OID.
struct TPgTypeKind {
    quint32 Oid;
    const char* Name;       // pg_type.typname
    TFieldType Kind;        // with UseUnicode off
    TFieldType UnicodeKind; // with UseUnicode on
};

class TPgTypeMap {
public:
    // Null when the OID is no built-in type (domains, enums, arrays, extension types).
    static const TPgTypeKind* Find(quint32 oid);

    // Kind, type name, size, precision and scale of a result column. Types not in the table
    // are text (their values arrive in the server's text form).
    static TDBFieldDef FieldDef(quint32 oid, int typmod, bool useUnicode);

    // The server's ISO text of a time, timetz, timestamp or timestamptz value in our fixed form:
    // the fraction always six digits, an offset always "+HH:MM" ("+HH:MM:SS" for offsets with
    // seconds), so "2024-01-31 13:45:07.12-05" becomes "2024-01-31 13:45:07.120000-05:00".
    // Text that is no such value ("infinity") is returned unchanged.
    static QString NormalizeTimeText(const QString& text);
    // The same for the server's bytes as they arrive.
    static QString NormalizeTimeText(const char* text, qsizetype size);
    // The amount of a money value as the server prints it in the C locale ("-$1,234.56"):
    // the currency sign and the group separators taken off ("-1234.56").
    static QString MoneyAsNumber(const char* text, qsizetype size);
};
