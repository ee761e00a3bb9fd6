/*
 * Keeps the record count and HasNext inside the window set by StartRow and RowLimit.
 */
#include "engine/UPartRowDataReader.h"

#include <algorithm>

std::int64_t TPartRowDataReader::GetRecordCount() const {
    // With 10 inner records, StartRow 4 and RowLimit 5, this is min(7, 5) = 5; with StartRow 12
    // the -1 is clamped to 0.
    return std::max<std::int64_t>(0, std::min(FInner->GetRecordCount() + 1 - StartRow, RowLimit));
}

bool TPartRowDataReader::HasNext() const {
    const std::int64_t index = GetRecordIndex();
    return index >= 1 && index <= GetRecordCount() && FInner->HasNext();
}
