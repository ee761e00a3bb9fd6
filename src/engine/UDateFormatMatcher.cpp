/*
 * Hands a column's date-mask detection to the parser, only when the matcher is enabled, the column
 * counts as a date column and a parser exists.
 */
#include "engine/UDateFormatMatcher.h"

QString TDateFormatMatcher::MatchColumn(const QString& columnName, int columnIndex, const TSampleRows& sample) {
    TDateFormatParser* parser = GetParser();
    if (!IsEnabled() || !IsDateColumn(columnName) || !parser) return QString();
    return parser->DetectColumnFormat(sample, columnIndex);
}
