#include "dbaccess/UFieldKindGroups.h"

bool IsDateKind(TFieldType kind) {
    switch (kind) {
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime:
        case TFieldType::ftTimeStamp:
        case TFieldType::ftOraTimeStamp:
        case TFieldType::ftTimeStampOffset:
            return true;
        default:
            return false;
    }
}

bool IsNumericKind(TFieldType kind) {
    switch (kind) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftWord:
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftBCD:
        case TFieldType::ftAutoInc:
        case TFieldType::ftLargeint:
        case TFieldType::ftShortint:
        case TFieldType::ftFMTBcd:
        case TFieldType::ftLongWord:
        case TFieldType::ftByte:
        case TFieldType::ftExtended:
        case TFieldType::ftSingle:
            return true;
        default:
            return false;
    }
}

bool IsBinaryKind(TFieldType kind) {
    switch (kind) {
        case TFieldType::ftBytes:
        case TFieldType::ftVarBytes:
        case TFieldType::ftBlob:
        case TFieldType::ftGraphic:
        case TFieldType::ftOraBlob:
            return true;
        default:
            return false;
    }
}

bool IsTextLobKind(TFieldType kind) {
    switch (kind) {
        case TFieldType::ftMemo:
        case TFieldType::ftFmtMemo:
        case TFieldType::ftOraClob:
        case TFieldType::ftWideMemo:
            return true;
        default:
            return false;
    }
}
