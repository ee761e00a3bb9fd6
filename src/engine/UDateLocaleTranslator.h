#pragma once

#include "engine/UFormatLocale.h"

#include <QString>
#include <QStringList>

// Turns the local AM/PM markers and short month names of a date text into the English
// words the databases read ("AM", "PM", "jan" … "dec"). Empty local texts are ignored, so a
// locale without markers never changes a value.
class TDateLocaleTranslator {
public:
    explicit TDateLocaleTranslator(const TFormatLocale& locale);

    const QStringList& AmPmMarkers() const { return FAmPmMarkers; }
    const QStringList& LocalMonthNames() const { return FLocalMonthNames; }
    const QStringList& EnglishMonthNames() const { return FEnglishMonthNames; }

    bool ContainsAmPmMarker(const QString& text) const;
    // The first local AM marker becomes "AM", then the first local PM marker "PM".
    void TranslateAmPm(QString& text) const;

    bool ContainsMonthName(const QString& text) const;
    // For each month from January on, its first local short name becomes the English one.
    void TranslateMonthNames(QString& text) const;

private:
    QStringList FAmPmMarkers;
    QStringList FLocalMonthNames;
    QStringList FEnglishMonthNames;
};
