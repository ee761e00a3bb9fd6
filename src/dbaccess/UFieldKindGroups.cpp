/*
 * Classifies a field kind as binary: true for five kinds that carry bytes, false for all others,
 * memo and CLOB kinds included.
 */
#include "dbaccess/UFieldKindGroups.h"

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

