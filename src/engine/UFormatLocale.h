#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The locale-dependent texts the date and number parsers translate from: the AM and PM
// markers, the short month names (January first) and the decimal separator. A plain value so
// that a run can use the user's locale and a test any locale it likes.
class TFormatLocale {
public:
    QString AmMarker;
    QString PmMarker;
    QStringList ShortMonthNames;  // twelve names, January to December
    QString DecimalSeparator;

    // The markers, abbreviated month names ("MMM") and decimal point of the given locale.
    static TFormatLocale FromQLocale(const QLocale& locale);
    // The same for the user's locale, read at the moment of the call.
    static TFormatLocale System();
};
