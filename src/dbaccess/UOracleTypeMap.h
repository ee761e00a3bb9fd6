#pragma once

#include "dbaccess/UDBField.h"

// Field kinds of Oracle column types as OCI describes them (the SQLT_ data type code with
// size, precision, scale and character set form).
struct TOracleColumnInfo {
    int DataType = 0;      // OCI_ATTR_DATA_TYPE
    int DataSize = 0;      // OCI_ATTR_DATA_SIZE, bytes
    int CharSize = 0;      // OCI_ATTR_CHAR_SIZE, characters (0 for byte semantics or non-text)
    int Precision = 0;     // OCI_ATTR_PRECISION
    int Scale = 0;         // OCI_ATTR_SCALE
    int CharsetForm = 1;   // OCI_ATTR_CHARSET_FORM: 2 for national types
};

class TOracleTypeMap {
public:
    static TDBFieldDef FieldDef(const TOracleColumnInfo& column, bool useUnicode);
};
