/*
 * Detects which convention a numeric text is written in, then rewrites it either for the locale's
 * decimal separator ("DB") or as a literal with a point. DetectNumberFormat tries its rules in a
 * fixed order (dollar, trailing minus and comma rules, boolean words, upper-case hex, wrappers),
 * so the first rule that matches wins. ConvertNumber uses CommaForm for comma-decimal texts,
 * SharedForm for the special forms and comma removal for plain ones, and Finish strips enclosing
 * quotes at the end.
 */
#include "engine/UNumberFormatParser.h"

#include "platform/UException.h"

#include <QStringView>

namespace {

const QString kDollar = QStringLiteral("$");
const QString kUsDollar = QStringLiteral("US$");
const QString kNumberInt = QStringLiteral("NumberInt");
const QString kNumberLong = QStringLiteral("NumberLong");

// Expects text already lower-cased, as DetectNumberFormat passes it; only whole-word matches
// count, so "yess" is not boolean.
bool IsBooleanWord(const QString& lowered) {
    static const QString kWords[] = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("y"),
                                     QStringLiteral("n"),    QStringLiteral("yes"),   QStringLiteral("no"),
                                     QStringLiteral("是"),   QStringLiteral("否")};
    for (const QString& word : kWords)
        if (lowered == word) return true;
    return false;
}

bool IsTrueWord(const QString& lowered) {
    return lowered == u"true" || lowered == u"y" || lowered == u"yes" || lowered == u"是";
}

// Only 0–9 and A–F, with at least one letter: "1F" is hex, while "123", "1f" and "" are not.
bool IsUpperHex(const QString& text) {
    bool hasLetter = false;
    for (QChar c : text) {
        if (c >= u'A' && c <= u'F')
            hasLetter = true;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return hasLetter;
}

bool StartsWithDollar(QStringView trimmed) {
    return trimmed.startsWith(kDollar) || trimmed.startsWith(kUsDollar);
}

// The text after the wrapper's opening parenthesis, without a final ")".
QString Unwrap(const QString& text, const QString& wrapper) {
    // "NumberInt(42)" gives "42"; text without the wrapper comes back unchanged.
    qsizetype start = text.indexOf(wrapper);
    if (start < 0) return text;
    start += wrapper.size();
    if (start < text.size() && text.at(start) == u'(') ++start;
    QString inner = text.mid(start);
    if (inner.endsWith(u')')) inner.chop(1);
    return inner;
}

QString WithoutEnclosing(QString text, QChar quote) {
    // Read through a const view: front() of a shared string would copy it first.
    const QString& view = text;
    if (view.size() >= 2 && view.front() == quote && view.back() == quote) return view.mid(1, view.size() - 2);
    return text;
}

QString Finish(QString text) {
    // Single quotes go first, then double quotes, then spaces: "'12.5'" gives 12.5. Quotes behind
    // a leading space stay, because trimming comes last.
    return WithoutEnclosing(WithoutEnclosing(std::move(text), u'\''), u'"').trimmed();
}

}  // namespace

QString NumberFormatName(TNumberFormat format) {
    switch (format) {
        case TNumberFormat::nfUndefined: return QStringLiteral("nfUndefined");
        case TNumberFormat::nfNethedland: return QStringLiteral("nfNethedland");
        case TNumberFormat::nfBoolean: return QStringLiteral("nfBoolean");
        case TNumberFormat::nfHex: return QStringLiteral("nfHex");
        case TNumberFormat::nfDollar: return QStringLiteral("nfDollar");
        case TNumberFormat::nfNumberInt: return QStringLiteral("nfNumberInt");
        case TNumberFormat::nfNumberLong: return QStringLiteral("nfNumberLong");
        case TNumberFormat::nfNormal: return QStringLiteral("nfNormal");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

TNumberFormatParser::TNumberFormatParser(const TFormatLocale& locale) : FDecimalSeparator(locale.DecimalSeparator) {}

bool TNumberFormatParser::DecimalSeparatorIsComma() const { return FDecimalSeparator == u","; }

bool TNumberFormatParser::DecimalSeparatorIsBlank() const { return FDecimalSeparator.trimmed().isEmpty(); }

TNumberFormat TNumberFormatParser::DetectNumberFormat(const QString& text) const {
    const QStringView trimmed = QStringView(text).trimmed();
    // A dollar amount carries US thousands separators; the comma rules below would read
    // "$1,234.50" as a decimal comma and produce no number at all.
    if (StartsWithDollar(trimmed)) return TNumberFormat::nfDollar;

    // Checked on the untrimmed text, so "12,50-" counts but "12,50- " does not.
    if (text.endsWith(u'-')) return TNumberFormat::nfNethedland;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        const QStringView before = QStringView(text).left(comma);
        const QStringView after = QStringView(text).mid(comma + 1);
        // Three digits after the comma are a decimal part only in "0,123" or in a comma locale; in
        // a point locale "1,234" falls through to nfNormal as a thousands separator.
        if (after.size() == 3 && (before == u"0" || DecimalSeparatorIsComma())) return TNumberFormat::nfNethedland;
        // "12,5" (one digit after the comma) is a decimal comma, while "1,234,567" holds a second
        // comma and falls through to nfNormal.
        if (after.size() != 3 && !after.contains(u',')) return TNumberFormat::nfNethedland;
    }
    if (IsBooleanWord(trimmed.toString().toLower())) return TNumberFormat::nfBoolean;
    // Runs on the untrimmed text, so surrounding spaces stop a value from counting as hex.
    if (IsUpperHex(text)) return TNumberFormat::nfHex;
    if (trimmed.startsWith(kNumberInt)) return TNumberFormat::nfNumberInt;
    if (trimmed.startsWith(kNumberLong)) return TNumberFormat::nfNumberLong;
    return TNumberFormat::nfNormal;
}

QString TNumberFormatParser::CommaForm(const QString& text) const {
    QString result = text;
    // Moves a trailing minus to the front and keeps the text up to the first minus: "1.234,5-"
    // becomes "-1.234,5", then "-1234,5", then "-1234.5".
    if (result.endsWith(u'-')) result = u'-' + result.left(result.indexOf(u'-'));
    result.remove(u'.');
    result.replace(u',', u'.');
    return result;
}

QString TNumberFormatParser::SharedForm(const QString& text, TNumberFormat format) const {
    switch (format) {
        case TNumberFormat::nfBoolean:
            return IsTrueWord(text.trimmed().toLower()) ? QStringLiteral("1") : QStringLiteral("0");
        case TNumberFormat::nfHex: {
            bool ok = false;
            // Base 16 without a prefix; a text that does not fit 64 bits leaves ok false and
            // raises the row error.
            const qulonglong value = text.toULongLong(&ok, 16);
            if (!ok) throw Exception(QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
            // Printed exactly: a double would lose the low digits of large values.
            return QString::number(static_cast<qlonglong>(value));
        }
        case TNumberFormat::nfDollar: {
            // The thousands separators go too, so that the result is a number.
            QString amount = text.mid(text.indexOf(u'$') + 1);
            amount.remove(u',');
            return amount;
        }
        case TNumberFormat::nfNumberInt: return Unwrap(text, kNumberInt);
        case TNumberFormat::nfNumberLong: return Unwrap(text, kNumberLong);
        default: return text;
    }
}

QString TNumberFormatParser::ConvertNumber(const QString& text, TNumberFormat format, const QString& outputKind) const {
    QString result;
    if (outputKind == kDBOutput) {
        switch (format) {
            case TNumberFormat::nfNethedland:
                result = DecimalSeparatorIsComma() ? text : CommaForm(text);
                break;
            case TNumberFormat::nfNormal:
            case TNumberFormat::nfUndefined:
                // Commas here are thousands separators (a decimal comma would have made the
                // text nfNethedland), so they go before a comma locale gets its separator.
                result = text;
                result.remove(u',');
                if (DecimalSeparatorIsComma()) result.replace(u'.', u',');
                break;
            default:
                result = SharedForm(text, format);
                // These forms carry a point as decimal separator whatever the locale; a
                // comma locale must get its own separator like every other one.
                if (DecimalSeparatorIsComma()) result.replace(u'.', u',');
                break;
        }
        // A locale whose separator is blank keeps the point; with "." the replace changes nothing.
        if (!DecimalSeparatorIsBlank() && !DecimalSeparatorIsComma()) result.replace(u'.', FDecimalSeparator);
    } else {
        // The literal branch always uses a point, whatever the locale: "1.234,5" in nfNethedland
        // becomes "1234.5".
        switch (format) {
            case TNumberFormat::nfNethedland: result = CommaForm(text); break;
            case TNumberFormat::nfNormal:
            case TNumberFormat::nfUndefined:
                result = text;
                result.remove(u',');
                break;
            default: result = SharedForm(text, format); break;
        }
    }
    // Quotes are stripped here, after the rewriting, so a quoted hex or dollar text reaches
    // SharedForm with its quotes.
    return Finish(std::move(result));
}
