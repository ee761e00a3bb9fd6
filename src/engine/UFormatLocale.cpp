/*
 * Copies a QLocale's AM and PM texts, abbreviated month names and decimal point into a
 * TFormatLocale, for a given locale or the user's.
 */
#include "engine/UFormatLocale.h"

#include <QDate>

TFormatLocale TFormatLocale::FromQLocale(const QLocale& locale) {
    TFormatLocale result;
    result.AmMarker = locale.amText();
    result.PmMarker = locale.pmText();
    result.ShortMonthNames.reserve(12);
    for (int month = 1; month <= 12; ++month)
        result.ShortMonthNames.append(locale.toString(QDate(2014, month, 1), QStringLiteral("MMM")));
    result.DecimalSeparator = locale.decimalPoint();
    return result;
}

TFormatLocale TFormatLocale::System() { return FromQLocale(QLocale::system()); }
