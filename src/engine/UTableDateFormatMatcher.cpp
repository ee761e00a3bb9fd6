/*
 * Delegates parser lookup and date-column checks for one table structure to it.
 */
#include "engine/UTableDateFormatMatcher.h"

#include "engine/UTableStruct.h"

TDateFormatParser* TTableDateFormatMatcher::GetParser() const { return &FStruct.DateParser(); }

bool TTableDateFormatMatcher::IsDateColumn(const QString& columnName) const { return FStruct.IsDateColumn(columnName); }
