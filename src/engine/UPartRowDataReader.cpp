#include "engine/UPartRowDataReader.h"

#include <algorithm>

std::int64_t TPartRowDataReader::GetRecordCount() const {
    return std::max<std::int64_t>(0, std::min(FInner->GetRecordCount() + 1 - StartRow, RowLimit));
}
