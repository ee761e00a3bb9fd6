#pragma once

#include "engine/UFormatLocale.h"
#include "platform/UObject.h"

#include <QString>

// The convention a numeric text is written in.
enum class TNumberFormat {
    nfUndefined,   // not yet detected
    nfNethedland,  // comma as decimal separator, points as thousands separators, maybe a trailing minus
    nfBoolean,
    nfHex,
    nfDollar,
    nfNumberInt,
    nfNumberLong,
    nfNormal,
};

// "nfNormal" for TNumberFormat::nfNormal, and so on (the names the logs show).
QString NumberFormatName(TNumberFormat format);

// Recognises the convention of a numeric text and rewrites texts of that convention either as
// an SQL literal (independent of the locale) or as a text the locale's number conversion
// reads. Callers detect once per column and convert every later value of the column with
// that convention.
class TNumberFormatParser : public TObject {
public:
    // Output kind of ConvertNumber that selects the locale-dependent form.
    static inline const QString kDBOutput = QStringLiteral("DB");
    static inline const QString kSQLOutput = QStringLiteral("SQL");

    // Takes the decimal separator of the locale once, here.
    explicit TNumberFormatParser(const TFormatLocale& locale = TFormatLocale::System());

    const QString& DecimalSeparator() const { return FDecimalSeparator; }

    // Never nfUndefined.
    TNumberFormat DetectNumberFormat(const QString& text) const;

    // outputKind "DB" gives the locale-dependent form, any other kind an SQL literal.
    // Throws when a hexadecimal text does not fit 64 bits.
    QString ConvertNumber(const QString& text, TNumberFormat format, const QString& outputKind) const;

private:
    QString CommaForm(const QString& text) const;
    QString SharedForm(const QString& text, TNumberFormat format) const;
    bool DecimalSeparatorIsComma() const;
    bool DecimalSeparatorIsBlank() const;

    QString FDecimalSeparator;
};
