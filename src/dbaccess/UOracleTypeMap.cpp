#include "dbaccess/UOracleTypeMap.h"

#include "dbaccess/UOciApi.h"

using enum TFieldType;
using namespace oci;

TDBFieldDef TOracleTypeMap::FieldDef(const TOracleColumnInfo& c, bool useUnicode) {
    TDBFieldDef def;
    const bool national = c.CharsetForm == SQLCS_NCHAR;
    const TFieldType text = national || useUnicode ? ftWideString : ftString;
    const int length = c.CharSize > 0 ? c.CharSize : c.DataSize;
    switch (c.DataType) {
        case SQLT_CHR:
            def = {{}, text, national ? QStringLiteral("NVARCHAR2") : QStringLiteral("VARCHAR2"), length, 0, 0};
            break;
        case SQLT_AFC:
            // CHAR keeps its blank padding; the fixed kinds tell later steps so.
            def = {{}, national || useUnicode ? ftFixedWideChar : ftFixedChar,
                   national ? QStringLiteral("NCHAR") : QStringLiteral("CHAR"), length, 0, 0};
            break;
        case SQLT_NUM:
            def.DBTypeName = QStringLiteral("NUMBER");
            def.Precision = c.Precision;
            def.Scale = c.Scale;
            if (c.Scale == -127 && c.Precision > 0) {
                // FLOAT(b): binary precision, a floating-point number.
                def.DataType = ftFloat;
                def.DBTypeName = QStringLiteral("FLOAT");
                def.Scale = 0;
            } else if (c.Precision == 0 || c.Scale != 0) {
                // NUMBER without precision holds up to 38 digits, and decimals must stay exact:
                // both are carried as text.
                def.DataType = ftFMTBcd;
                if (c.Scale == -127) def.Scale = 0;
            } else if (c.Precision <= 4) {
                def.DataType = ftSmallint;
            } else if (c.Precision <= 9) {
                def.DataType = ftInteger;
            } else if (c.Precision <= 18) {
                def.DataType = ftLargeint;
            } else {
                // Integers beyond 64 bits.
                def.DataType = ftFMTBcd;
            }
            break;
        case SQLT_IBFLOAT:
            def = {{}, ftFloat, QStringLiteral("BINARY_FLOAT"), 0, 0, 0};
            break;
        case SQLT_IBDOUBLE:
            def = {{}, ftFloat, QStringLiteral("BINARY_DOUBLE"), 0, 0, 0};
            break;
        case SQLT_DAT:
            // DATE carries a time of day but no fractions: the date-time kind fits exactly.
            def = {{}, ftDateTime, QStringLiteral("DATE"), 0, 0, 0};
            break;
        case SQLT_TIMESTAMP:
            def = {{}, ftTimeStamp, QStringLiteral("TIMESTAMP"), 0, c.Scale, 0};
            break;
        case SQLT_TIMESTAMP_TZ:
            def = {{}, ftTimeStampOffset, QStringLiteral("TIMESTAMP WITH TIME ZONE"), 0, c.Scale, 0};
            break;
        case SQLT_TIMESTAMP_LTZ:
            // An instant, as a time stamp with an offset is: a value written into it keeps its
            // offset until Oracle turns it into the database's time zone.
            def = {{}, ftTimeStampOffset, QStringLiteral("TIMESTAMP WITH LOCAL TIME ZONE"), 0, c.Scale, 0};
            break;
        case SQLT_INTERVAL_YM:
            def = {{}, ftOraInterval, QStringLiteral("INTERVAL YEAR TO MONTH"), 0, c.Precision, 0};
            break;
        case SQLT_INTERVAL_DS:
            def = {{}, ftOraInterval, QStringLiteral("INTERVAL DAY TO SECOND"), 0, c.Precision, c.Scale};
            break;
        case SQLT_LNG:
            def = {{}, useUnicode ? ftWideMemo : ftMemo, QStringLiteral("LONG"), 0, 0, 0};
            break;
        case SQLT_BIN:
            def = {{}, ftVarBytes, QStringLiteral("RAW"), c.DataSize, 0, 0};
            break;
        case SQLT_LBI:
            def = {{}, ftBlob, QStringLiteral("LONG RAW"), 0, 0, 0};
            break;
        case SQLT_CLOB:
            def = national ? TDBFieldDef{{}, ftWideMemo, QStringLiteral("NCLOB"), 0, 0, 0}
                           : TDBFieldDef{{}, ftOraClob, QStringLiteral("CLOB"), 0, 0, 0};
            break;
        case SQLT_BLOB:
            def = {{}, ftOraBlob, QStringLiteral("BLOB"), 0, 0, 0};
            break;
        case SQLT_RID:
        case SQLT_RDD:
            def = {{}, ftString, QStringLiteral("ROWID"), 18, 0, 0};
            break;
        case SQLT_BOL:
            def = {{}, ftBoolean, QStringLiteral("BOOLEAN"), 0, 0, 0};
            break;
        default:
            // Object types, BFILE and others this program does not read.
            def = {{}, ftUnknown, QStringLiteral("SQLT_") + QString::number(c.DataType), 0, 0, 0};
            break;
    }
    return def;
}
