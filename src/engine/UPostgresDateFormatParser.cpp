/*
 * Turns generic masks into PostgreSQL's spelling and finds columns whose values are already in the
 * server's own output form, so they need no mask. It builds templates with every TZR element
 * removed. After each conversion it strips a trailing zone offset and a GMT or UTC suffix from
 * values whose format may carry a zone. The four overrides are independent of one another and
 * share no state here.
 */
#include "engine/UPostgresDateFormatParser.h"

#include "base/URttiUtil.h"
#include "engine/UFractionNotation.h"

#include <QRegularExpression>

namespace {

const TClassRegistration<TPostgresDateFormatParser> kTPostgresDateFormatParserRegistration("TPostgresDateFormatParser");

}  // namespace

TPostgresDateFormatParser::TPostgresDateFormatParser() = default;

TPostgresDateFormatParser::TPostgresDateFormatParser(const TFormatLocale& locale) : TDateFormatParser(locale) {}

QString TPostgresDateFormatParser::ToDBFormat(const QString& formatName) const {
    QString result = formatName;
    // A fraction run of up to three digits becomes MS and a longer one becomes US, PostgreSQL's
    // millisecond and microsecond elements.
    for (const TFractionNotation::TRun& run : TFractionNotation::Runs())
        if (run.Pattern.match(result).hasMatch())
            result.replace(run.Pattern, run.Digits < 4 ? QStringLiteral("MS") : QStringLiteral("US"));
    // TZ and Time are lowered first so that the T-quoting below skips them; the final toUpper
    // restores them. A mask naming DETECT keeps its T unquoted.
    result.replace(QLatin1String("TZ"), QLatin1String("tz"));
    result.replace(QLatin1String("Time"), QLatin1String("time"));
    if (!formatName.contains(QLatin1String("DETECT"), Qt::CaseInsensitive))
        result.replace(QLatin1String("T"), QLatin1String("\"T\""));
    return result.toUpper();
}

bool TPostgresDateFormatParser::IsServerText(const QString& value) {
    // Matches the infinities, a date with an optional time, a fraction of up to six digits, an
    // offset of hours to seconds and BC, or a bare time with an optional offset.
    static const QRegularExpression serverText(QStringLiteral(
        R"(^(?:infinity|-infinity|)"
        R"((?:\d{4,}-\d{2}-\d{2}(?: \d{2}:\d{2}:\d{2}(?:\.\d{1,6})?(?:[+-]\d{2}(?::\d{2}(?::\d{2})?)?)?)?(?: BC)?)|)"
        R"((?:\d{2}:\d{2}:\d{2}(?:\.\d{1,6})?(?:[+-]\d{2}(?::\d{2}(?::\d{2})?)?)?))$)"));
    return serverText.match(value).hasMatch();
}

QString TPostgresDateFormatParser::DetectColumnFormat(const TSampleRows& sample, int column) {
    bool any = false;
    for (const QStringList& row : sample) {
        // Cells that are out of range or empty neither count nor disqualify. One value in any
        // other form sends the whole column to the base detection.
        if (column < 0 || column >= row.size() || row.at(column).isEmpty()) continue;
        if (!IsServerText(row.at(column))) return TDateFormatParser::DetectColumnFormat(sample, column);
        any = true;
    }
    // A column with no usable value also falls back to the base detection.
    return any ? QString() : TDateFormatParser::DetectColumnFormat(sample, column);
}

QString TPostgresDateFormatParser::GetTemplate(const QString& mask, TFieldType) const {
    QString result = ReadingMask(mask);
    // " TZR" is removed before a bare "TZR" so that the blank in front goes with it.
    result.remove(QLatin1String(" TZR"));
    result.remove(QLatin1String("TZR"));
    return result;
}

void TPostgresDateFormatParser::AfterConvert() {
    TranslateAmPm();
    TranslateMonthNames();
    UnwrapISODate();
    // A value whose format cannot carry a zone keeps its ending.
    if (!FormatMayHaveZone()) return;
    static const QRegularExpression zone(QStringLiteral("[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$"));
    QString& value = Value();
    const QRegularExpressionMatch match = zone.match(value);
    // The offset is cut before the suffix checks. For example, a value ending in "UTC+05:30" first
    // loses "+05:30" and then "UTC".
    if (match.hasMatch()) value.remove(match.capturedStart(), match.capturedLength());
    if (value.endsWith(QLatin1String("GMT"))) value.chop(3);
    if (value.endsWith(QLatin1String("UTC"))) value.chop(3);
}
