/*
 * Turns local AM/PM markers and short month names into the English words. Both helpers skip empty
 * words, so a locale text that is missing never matches or replaces anything. All matching is
 * case-sensitive, and only the first occurrence of each word is replaced.
 */
#include "engine/UDateLocaleTranslator.h"

namespace {

void ReplaceFirst(QString& text, const QString& from, const QString& to) {
    // An empty `from` would match at position 0 of any text. Replacing a word with itself would
    // change nothing.
    if (from.isEmpty() || from == to) return;
    const qsizetype at = text.indexOf(from);
    if (at >= 0) text.replace(at, from.size(), to);
}

// True on the first non-empty word found. An empty list, or one holding only empty words, gives
// false.
bool ContainsAny(const QString& text, const QStringList& words) {
    for (const QString& word : words)
        if (!word.isEmpty() && text.contains(word)) return true;
    return false;
}

}  // namespace

TDateLocaleTranslator::TDateLocaleTranslator(const TFormatLocale& locale)
    : FAmPmMarkers{locale.AmMarker, locale.PmMarker},
      FLocalMonthNames(locale.ShortMonthNames),
      FEnglishMonthNames{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
                         QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
                         QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")} {
    // Pads with empty names, or cuts, to exactly twelve, so at(month) in TranslateMonthNames stays
    // in range for 0 to 11 whatever the locale gave.
    FLocalMonthNames.resize(12);
}

bool TDateLocaleTranslator::ContainsAmPmMarker(const QString& text) const { return ContainsAny(text, FAmPmMarkers); }

void TDateLocaleTranslator::TranslateAmPm(QString& text) const {
    // The constructor always fills two entries, so at(0) and at(1) exist. The AM marker is
    // replaced before the PM marker is looked for.
    ReplaceFirst(text, FAmPmMarkers.at(0), QStringLiteral("AM"));
    ReplaceFirst(text, FAmPmMarkers.at(1), QStringLiteral("PM"));
}

bool TDateLocaleTranslator::ContainsMonthName(const QString& text) const {
    return ContainsAny(text, FLocalMonthNames);
}

void TDateLocaleTranslator::TranslateMonthNames(QString& text) const {
    // Months are tried from January to December, and each one replaces only its first local name.
    for (int month = 0; month < 12; ++month) ReplaceFirst(text, FLocalMonthNames.at(month), FEnglishMonthNames.at(month));
}
