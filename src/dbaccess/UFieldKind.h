#pragma once

#include <QString>

// Kinds of column values as the database-access layer reports them. The names follow the
// usual "ft" enumeration names (ftString, ftLargeint, ...) because debug texts, type maps and
// saved settings use those names.
enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftOraBlob,
    ftOraClob,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraTimeStamp,
    ftOraInterval,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftTimeStampOffset,
    ftSingle,
};

// "ftString" for TFieldType::ftString, and so on.
QString FieldTypeName(TFieldType type);

// The kind named by FieldTypeName; ftUnknown for a name that is no kind.
TFieldType FieldTypeFromName(const QString& name);
