#pragma once

#include "dbaccess/UFieldKind.h"

#include <QByteArray>
#include <QString>

// Description of one result column.
struct TDBFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    // The database's own name of the column type ("int4", "varchar", "NUMBER", ...).
    QString DBTypeName;
    // Declared length of character and binary columns (characters or bytes), else 0.
    int Size = 0;
    // Digits of exact numbers, fraction digits of time stamps; 0 when not declared.
    int Precision = 0;
    int Scale = 0;
};

// One column value of a fetched row. Text values (all kinds but binary) are in Text; binary
// kinds carry their bytes in Bytes only (TDBQuery::Value makes their hexadecimal text when
// asked), so that a wide value is held once.
struct TDBValue {
    QString Text;
    QByteArray Bytes;
    bool Null = true;
};
