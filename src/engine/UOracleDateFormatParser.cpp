#include "engine/UOracleDateFormatParser.h"

#include "base/URttiUtil.h"
#include "engine/UDateMaskFormatter.h"
#include "engine/UFractionNotation.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const TClassRegistration<TOracleDateFormatParser> kTOracleDateFormatParserRegistration("TOracleDateFormatParser");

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

bool TOracleDateFormatParser::HasOffsetSeconds(QStringView value) {
    if (value.endsWith(u" BC")) value.chop(3);
    const qsizetype n = value.size();
    if (n < 9) return false;
    const QChar sign = value[n - 9];
    return (sign == u'+' || sign == u'-') && value[n - 6] == u':' && value[n - 3] == u':' && value[n - 8].isDigit() &&
           value[n - 7].isDigit() && value[n - 5].isDigit() && value[n - 4].isDigit() && value[n - 2].isDigit() &&
           value[n - 1].isDigit();
}

QString TOracleDateFormatParser::WholeMinuteOffset(const QString& value, bool keepInstant) {
    if (!HasOffsetSeconds(value)) return value;
    const bool bc = value.endsWith(QLatin1String(" BC"));
    const QString body = bc ? value.chopped(3) : value;
    const qsizetype at = body.size() - 9;
    const int sign = body[at] == u'-' ? -1 : 1;
    const int seconds = QStringView(body).mid(at + 7, 2).toInt();
    QString result = body.left(at + 6);
    if (keepInstant && seconds != 0) {
        // The same instant with the offset's seconds moved into the time: wall clock minus
        // sign × seconds under the offset of whole minutes.
        static const QRegularExpression stamp(QStringLiteral(R"(^(\d{4,})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}))"));
        const QRegularExpressionMatch m = stamp.match(result);
        if (m.hasMatch()) {
            int year = m.captured(1).toInt();
            if (bc) year = -year;  // QDate has no year 0 either: 1 BC is -1
            const QDateTime wall(QDate(year, m.captured(2).toInt(), m.captured(3).toInt()),
                                 QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()),
                                 Qt::UTC);
            if (wall.isValid()) {
                const QDateTime moved = wall.addSecs(-qint64(sign) * seconds);
                const int y = moved.date().year();
                const QString head = QStringLiteral("%1-%2-%3 %4")
                                         .arg(qAbs(y), 4, 10, QLatin1Char('0'))
                                         .arg(moved.date().month(), 2, 10, QLatin1Char('0'))
                                         .arg(moved.date().day(), 2, 10, QLatin1Char('0'))
                                         .arg(moved.time().toString(QStringLiteral("HH:mm:ss")));
                result = head + result.mid(m.capturedEnd(0));
                return y < 0 ? result + QStringLiteral(" BC") : result;
            }
        }
    }
    return bc ? result + QStringLiteral(" BC") : result;
}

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
    // A value read through a text keeps its era there too: without it a BC year comes back AD.
    const bool era = MaskHasEra(result);
    const QString dateMask = era ? kDateMask + QStringLiteral(" BC") : kDateMask;
    const QString timeStampMask = era ? kTimeStampMask + QStringLiteral(" BC") : kTimeStampMask;
    if (!result.contains(kZoneElements)) {
        if (result.contains(QLatin1String("FF")) && kind != TFieldType::ftTimeStamp)
            result = QStringLiteral("TO_DATE(to_char(TO_TIMESTAMP(ParamName,'") + result + QStringLiteral("'),'") +
                     dateMask + QStringLiteral("'),'") + dateMask + QStringLiteral("')");
        return result;
    }
    if (kind == TFieldType::ftTimeStampOffset) return result;
    result = QStringLiteral("TO_TIMESTAMP_TZ(ParamName,'") + result + QStringLiteral("')");
    if (kind == TFieldType::ftTimeStamp)
        return QStringLiteral("TO_TIMESTAMP(to_char(") + result + QStringLiteral(",'") + timeStampMask +
               QStringLiteral("'),'") + timeStampMask + QStringLiteral("')");
    return QStringLiteral("TO_DATE(to_char(") + result + QStringLiteral(",'") + dateMask + QStringLiteral("'),'") +
           dateMask + QStringLiteral("')");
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
        QString reading = ownMask ? ReadingMask(mask) : QString();
        if (MaskHasEra(reading)) reading.chop(kEraElement.size());
        Value() = TDateMaskFormatter::Format(QDateTime::currentDateTime(), reading);
    }
    // The era element reads "BC" or "AD"; a value without the one gets the other, so that it
    // matches its mask to the end.
    if (FormatHasEra() && !Value().isEmpty() && !Value().endsWith(QLatin1String(" BC"), Qt::CaseInsensitive) &&
        !Value().endsWith(QLatin1String(" AD"), Qt::CaseInsensitive))
        Value() += QStringLiteral(" AD");
}
