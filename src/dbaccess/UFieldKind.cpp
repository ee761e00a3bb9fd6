/*
 * Converts between TFieldType values and their "ft" names through one constant table of kind/name
 * pairs. FieldTypeName and FieldTypeFromName both scan that table from the start and return the
 * first match, so each function undoes the other for every kind listed. A lookup that finds
 * nothing falls back to ftUnknown, as a name or as a kind.
 */
#include "dbaccess/UFieldKind.h"

#include <array>
#include <utility>

namespace {
// Holds one row for each enumerator of TFieldType. A kind added to the enum without a row here
// gets the name "ftUnknown" and can never be read back from its text.
constexpr std::array kNames = {
    std::pair{TFieldType::ftUnknown, "ftUnknown"},
    std::pair{TFieldType::ftString, "ftString"},
    std::pair{TFieldType::ftSmallint, "ftSmallint"},
    std::pair{TFieldType::ftInteger, "ftInteger"},
    std::pair{TFieldType::ftWord, "ftWord"},
    std::pair{TFieldType::ftBoolean, "ftBoolean"},
    std::pair{TFieldType::ftFloat, "ftFloat"},
    std::pair{TFieldType::ftCurrency, "ftCurrency"},
    std::pair{TFieldType::ftBCD, "ftBCD"},
    std::pair{TFieldType::ftDate, "ftDate"},
    std::pair{TFieldType::ftTime, "ftTime"},
    std::pair{TFieldType::ftDateTime, "ftDateTime"},
    std::pair{TFieldType::ftBytes, "ftBytes"},
    std::pair{TFieldType::ftVarBytes, "ftVarBytes"},
    std::pair{TFieldType::ftAutoInc, "ftAutoInc"},
    std::pair{TFieldType::ftBlob, "ftBlob"},
    std::pair{TFieldType::ftMemo, "ftMemo"},
    std::pair{TFieldType::ftGraphic, "ftGraphic"},
    std::pair{TFieldType::ftFmtMemo, "ftFmtMemo"},
    std::pair{TFieldType::ftFixedChar, "ftFixedChar"},
    std::pair{TFieldType::ftWideString, "ftWideString"},
    std::pair{TFieldType::ftLargeint, "ftLargeint"},
    std::pair{TFieldType::ftOraBlob, "ftOraBlob"},
    std::pair{TFieldType::ftOraClob, "ftOraClob"},
    std::pair{TFieldType::ftGuid, "ftGuid"},
    std::pair{TFieldType::ftTimeStamp, "ftTimeStamp"},
    std::pair{TFieldType::ftFMTBcd, "ftFMTBcd"},
    std::pair{TFieldType::ftFixedWideChar, "ftFixedWideChar"},
    std::pair{TFieldType::ftWideMemo, "ftWideMemo"},
    std::pair{TFieldType::ftOraTimeStamp, "ftOraTimeStamp"},
    std::pair{TFieldType::ftOraInterval, "ftOraInterval"},
    std::pair{TFieldType::ftLongWord, "ftLongWord"},
    std::pair{TFieldType::ftShortint, "ftShortint"},
    std::pair{TFieldType::ftByte, "ftByte"},
    std::pair{TFieldType::ftExtended, "ftExtended"},
    std::pair{TFieldType::ftTimeStampOffset, "ftTimeStampOffset"},
    std::pair{TFieldType::ftSingle, "ftSingle"},
};
}  // namespace

QString FieldTypeName(TFieldType type) {
    for (const auto& [kind, name] : kNames)
        if (kind == type) return QString::fromLatin1(name);
    // Reached only for a value outside the enumerators, such as an integer cast to TFieldType.
    return QStringLiteral("ftUnknown");
}

TFieldType FieldTypeFromName(const QString& name) {
    for (const auto& [kind, text] : kNames)
        if (name == QLatin1String(text)) return kind;
    // The comparison is case-sensitive, so "ftstring" and "ftString " (with a trailing space) both
    // give ftUnknown.
    return TFieldType::ftUnknown;
}
