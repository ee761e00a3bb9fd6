#include "engine/UOracleDateFormatParser.h"

#include "base/URttiUtil.h"
#include "engine/UDateMaskFormatter.h"
#include "engine/UFractionNotation.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const TClassRegistration<TOracleDateFormatParser> kRegistration("TOracleDateFormatParser");

const QString kSevenDigits = QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff");
const QString kSevenDigitsZone = QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff TZR");
const QString kDateMask = QStringLiteral("YYYY-MM-DD HH24:MI:SS");
const QString kTimeStampMask = QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF6");
const QString kZoneElements = QStringLiteral("TZH:TZM");

// Every T outside double quotes quoted, so that Oracle reads it as a letter; the words GMT and
// UTC are quoted whole, since Oracle has no element for their other letters. Text already in
// quotes stays, which keeps a mask unchanged when it is converted again.
QString QuoteLetters(const QString& text) {
    QString result;
    result.reserve(text.size() + 8);
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            quoted = !quoted;
            result += c;
        } else if (quoted) {
            result += c;
        } else if (text.mid(i, 3) == u"GMT" || text.mid(i, 3) == u"UTC") {
            result += u'"' + text.mid(i, 3) + u'"';
            i += 2;
        } else if (c == u'T') {
            result += QStringLiteral("\"T\"");
        } else {
            result += c;
        }
    }
    return result;
}

// Keeps six of a longer run of fraction digits after the first point.
void CutFractionToSix(QString& value) {
    const qsizetype point = value.indexOf(u'.');
    if (point < 0) return;
    const qsizetype first = point + 1;
    qsizetype end = first;
    while (end < value.size() && value.at(end).isDigit()) ++end;
    if (end - first > 6) value.remove(first + 6, end - first - 6);
}

}  // namespace

TOracleDateFormatParser::TOracleDateFormatParser() = default;

TOracleDateFormatParser::TOracleDateFormatParser(const TFormatLocale& locale) : TDateFormatParser(locale) {}

QString TOracleDateFormatParser::ToDBFormat(const QString& formatName) const {
    QString result = formatName;
    result.replace(QLatin1String("TZR"), kZoneElements);
    for (const TFractionNotation::TRun& run : TFractionNotation::Runs())
        result.replace(run.Pattern, QStringLiteral("FF%1").arg(run.Digits));
    // Lower case keeps these letters out of the quoting of T and Z below.
    result.replace(QLatin1String("TZ"), QLatin1String("tz"));
    result.replace(QLatin1String("Time"), QLatin1String("time"));
    if (!formatName.contains(QLatin1String("DETECT"), Qt::CaseInsensitive)) result = QuoteLetters(result);
    if (result.endsWith(u'Z')) result.replace(QLatin1String("Z"), QLatin1String("\"Z\""));
    result = result.toUpper();
    // YY puts a two-digit year in the current century (85 → 2085); RR reads 50 to 99 as the
    // past century, as two-digit years are meant.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<![YR\"])YY(?![YR])"));
    result.replace(twoDigitYear, QStringLiteral("RR"));
    return result;
}

QString TOracleDateFormatParser::GetTemplate(const QString& mask, TFieldType kind) const {
    QString result = ReadingMask(mask);
    if (!result.contains(kZoneElements)) {
        if (result.contains(QLatin1String("FF")) && kind != TFieldType::ftTimeStamp)
            result = QStringLiteral("TO_DATE(to_char(TO_TIMESTAMP(ParamName,'") + result + QStringLiteral("'),'") +
                     kDateMask + QStringLiteral("'),'") + kDateMask + QStringLiteral("')");
        return result;
    }
    if (kind == TFieldType::ftTimeStampOffset) return result;
    result = QStringLiteral("TO_TIMESTAMP_TZ(ParamName,'") + result + QStringLiteral("')");
    if (kind == TFieldType::ftTimeStamp)
        return QStringLiteral("TO_TIMESTAMP(to_char(") + result + QStringLiteral(",'") + kTimeStampMask +
               QStringLiteral("'),'") + kTimeStampMask + QStringLiteral("')");
    return QStringLiteral("TO_DATE(to_char(") + result + QStringLiteral(",'") + kDateMask + QStringLiteral("'),'") +
           kDateMask + QStringLiteral("')");
}

void TOracleDateFormatParser::InitFormats() {
    RegisterPerValueFormat(kSevenDigits);
    RegisterPerValueFormat(kSevenDigitsZone);
}

void TOracleDateFormatParser::ConvertValue() {
    // Only the fraction is cut, whatever follows it (a zone) or however many digits a
    // particular value has; a value without a fraction keeps every digit.
    CutFractionToSix(Value());
}

void TOracleDateFormatParser::AfterConvert() {
    TranslateAmPm();
    TranslateMonthNames();
    UnwrapISODate();
    if (Value().size() == 7 && Value().compare(QLatin1String("sysdate"), Qt::CaseInsensitive) == 0) {
        const QString& mask = CurrentMask();
        const bool ownMask = !mask.isEmpty() && mask.compare(kDetectPerRecord, Qt::CaseInsensitive) != 0;
        Value() = TDateMaskFormatter::Format(QDateTime::currentDateTime(), ownMask ? ReadingMask(mask) : QString());
    }
}
