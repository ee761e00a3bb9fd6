/*
 * Turns a date or time text into the name of its format. When the first detector is built, each
 * kRows shape has its placeholders replaced by the kBlocks fragments, is anchored, compiled and
 * kept in one static table in row order that every detector refers to. Detect normalises the text
 * and returns the name of the first row whose expression matches. Failing that, it tries three
 * bare-number shapes read as spreadsheet serial values, else returns kCannotDetect. Because the
 * first match wins, the order of kRows decides between texts that fit several rows.
 */
#include "engine/UDateFormatDetector.h"

#include <QStringList>
#include <utility>

namespace {

// The building blocks of the rows, by the placeholder the rows are written with.
const std::pair<const char*, const char*> kBlocks[] = {
    {"{Y4}", R"((\d{4}))"},                          // YEAR_4_REG
    {"{Y2}", R"((\d{2}))"},                          // YEAR_2_REG
    {"{M}", R"((1[0-2]|0?[0-9]))"},                  // MONTH_D_REG
    {"{M2}", R"((1[0-2]|0[0-9]))"},                  // MONTH_D_2_REG
    {"{N}", R"(([^\d\s\-\\]*))"},                    // MONTH_W_REG
    {"{D}", R"(([1|2][0-9]|3[0-1]|0?[0-9]))"},       // DAY_REG
    {"{D2}", R"(([1|2][0-9]|3[0-1]|0[0-9]))"},       // DAY_2_REG
    {"{H}", R"((2[0-4]|1[0-9]|0?[0-9]))"},           // HOUR_REG
    {"{I}", R"(([0-5]?[0-9]))"},                     // MINUTE_REG
    {"{S}", R"((0?[0-9]|[1-5][0-9]))"},              // SECOND_REG
    {"{F3}", R"((\d{3}))"},                          // F3_REG
    {"{F6}", R"((\d{6}))"},                          // F6_REG
    {"{F7}", R"((\d{7}))"},                          // F7_REG
    {"{F9}", R"((\d{9}))"},                          // F9_REG
    {"{F1}", R"((\d))"},                             // one fraction digit
    {"{A}", R"(([^\d\s]*))"},                        // an AM/PM word
    {"{Z}", R"([+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?)"},  // a zone offset
    {"{W}", R"(\w{3})"},                             // a day name
    {"{_}", R"(\s+)"},
};

// Format name and pattern of every row, in the order they are tried. Every pattern is
// anchored at both ends except ISODATE, which only has to start the text.
const std::pair<const char*, const char*> kRows[] = {
    {"dd/mon/yyyy:hh24:mi:ss TZR", R"({D}/{N}/{Y4}:{H}:{I}:{S}{_}{Z})"},
    {"mon dd yyyy hh:miAM", R"({N}{_}{D}{_}{Y4}{_}{H}:{I}{A})"},
    {"mm/dd/yyyy", R"({M}/{D}/{Y4})"},
    {"yyyy.mm.dd", R"({Y4}\.{M}\.{D})"},
    {"dd/mm/yyyy", R"({D}/{M}/{Y4})"},
    {"dd.mm.yyyy", R"({D}\.{M}\.{Y4})"},
    {"dd-mm-yyyy", R"({D}-{M}-{Y4})"},
    {"dd mon yyyy", R"({D}{_}{N}{_}{Y4})"},
    {"mon dd, yyyy", R"({N}{_}{D},{_}{Y4})"},
    {"hh24:mi:ss", R"({H}:{I}:{S})"},
    {"mon dd yyyy hh:mi:ss:fffAM", R"({N}{_}{D}{_}{Y4}{_}{H}:{I}:{S}:{F3}{A})"},
    {"mm-dd-yyyy", R"({M}-{D}-{Y4})"},
    {"yyyy/mm/dd", R"({Y4}/{M}/{D})"},
    {"yyyymmdd", R"((19|20){Y2}{M2}{D2})"},
    {"yyyymmddhh24miss", R"({Y4}{M2}{D2}{H}{I}{S})"},
    {"dd mon yyyy hh24:mi:ss:fff", R"({D}{_}{N}{_}{Y4}{_}{H}:{I}:{S}:{F3})"},
    {"hh24:mi:ss:fff", R"({H}:{I}:{S}:{F3})"},
    // A meridian indicator goes with the 12-hour clock (Oracle refuses HH24 beside AM).
    {"hh:mi:ss AM", R"({H}:{I}:{S}{_}{A})"},
    {"yyyy-mm-dd hh24:mi:ss", R"({Y4}-{M}-{D}{_}{H}:{I}:{S})"},
    {"yyyy-mm-dd hh24:mi", R"({Y4}-{M}-{D}{_}{H}:{I})"},
    {"yyyymmdd hh24:mi:ss", R"({Y4}{M2}{D2}{_}{H}:{I}:{S})"},
    {"yyyy-mm-dd hh24:mi:ss.f", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}\.{F1})"},
    {"yyyy-mm-dd hh24:mi:ss.ff", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}\.{Y2})"},
    {"yyyy-mm-dd hh24:mi:ss.fff", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}\.{F3})"},
    {"yyyy-mm-ddThh24:mi:ss.fff", R"({Y4}-{M}-{D}T{H}:{I}:{S}\.{F3})"},
    {"yyyy.mm.dd hh24:mi:ss.fff", R"({Y4}.{M}.{D}{_}{H}:{I}:{S}\.{F3})"},
    {"yyyy mm dd hh24:mi:ss", R"({Y4}{_}{M}{_}{D}{_}{H}:{I}:{S})"},
    {"mm/dd/yy", R"({M}/{D}/{Y2})"},
    {"yy.mm.dd", R"({Y2}\.{M}\.{D})"},
    {"dd/mm/yy", R"({D}/{M}/{Y2})"},
    {"dd.mm.yy", R"({D}\.{M}\.{Y2})"},
    {"dd-mm-yy", R"({D}-{M}-{Y2})"},
    {"dd mon yy", R"({D}{_}{N}{_}{Y2})"},
    {"mon dd, yy", R"({N}{_}{D},{_}{Y2})"},
    {"mm-dd-yy", R"({M}-{D}-{Y2})"},
    {"yy/mm/dd", R"({Y2}/{M}/{D})"},
    {"yymmdd", R"({Y2}{M2}{D2})"},
    {"yyyymm", R"({Y4}{M2})"},
    {"yyyy-mm", R"({Y4}-{M2})"},
    {"mm/dd/yy hh:mi:ss AM", R"({M}/{D}/{Y2}{_}{H}:{I}:{S}{_}{A})"},
    {"yyyy-mm-dd", R"({Y4}-{M}-{D})"},
    {"dd/mm/yyyy hh24:mi:ss", R"({D}/{M}/{Y4}{_}{H}:{I}:{S})"},
    {"mm.dd.yyyy hh24.mi.ss", R"({M}\.{D}\.{Y4}{_}{H}\.{I}\.{S})"},
    {"yyyy/mm/dd hh24:mi", R"({Y4}/{M}/{D}{_}{H}:{I})"},
    {"dd/mm/yyyy hh24:mi", R"({D}/{M}/{Y4}{_}{H}:{I})"},
    {"dd-mon-yy", R"({D}-{N}-{Y2})"},
    {"yyyy/mm/dd AM hh:mi:ss", R"({Y4}/{M}/{D}{_}{A}{_}{H}:{I}:{S})"},
    {"yyyy-mm-dd AM hh:mi:ss", R"({Y4}-{M}-{D}{_}{A}{_}{H}:{I}:{S})"},
    {"yyyy-mm-dd-hh24.mi.ss.ffffff", R"({Y4}-{M}-{D}-{H}\.{I}\.{S}\.{F6})"},
    {"yyyy-mm-dd hh24:mi:ss.ffffff", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}\.{F6})"},
    {"yyyy-mm-dd hh24:mi:ss.fffffff", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}\.{F7})"},
    {"yyyy-mm-dd hh24:mi:ss.fffffffff", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}\.{F9})"},
    {"yyyy-mm-dd hh24:mi:ss.fffffff TZR", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}\.{F7}{_}{Z})"},
    {"yyyy-mm-dd hh24:mi:ss.ffffffTZR", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}\.{F6}{Z})"},
    {"dy, dd mon yyyy", R"({W},{_}{D}{_}{N}{_}{Y4})"},
    {"dy, dd mon yyyy hh24:mi:ss TZR", R"({W},{_}{D}{_}{N}{_}{Y4}{_}{H}:{I}:{S}{_}{Z})"},
    {"dy mon dd yyyy hh24:mi:ss GMTTZR", R"({W}{_}{N}{_}{D}{_}{Y4}{_}{H}:{I}:{S}{_}(GMT){Z})"},
    {"dy mon dd hh24:mi:ss TZR yyyy", R"({W}{_}{N}{_}{D}{_}{H}:{I}:{S}{_}{Z}{_}{Y4})"},
    {"ISODate", R"(ISODATE)"},
    {"yyyy-mm-dd hh24:mi:ssTZR", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}{Z})"},
    {"yyyy-mm-dd hh24:mi:ssZ", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}Z)"},
    {"yyyy-mm-ddThh24:mi:ssZ", R"({Y4}-{M}-{D}T{H}:{I}:{S}Z)"},
    {"yyyy-mm-ddThh24:mi:ss.fffZ", R"({Y4}-{M}-{D}T{H}:{I}:{S}\.{F3}Z)"},
    {"yyyy-mm-ddThh24:mi:ss.ffffffZ", R"({Y4}-{M}-{D}T{H}:{I}:{S}\.{F6}Z)"},
    {"yyyy-mm-ddThh24:mi:ss.ffffff", R"({Y4}-{M}-{D}T{H}:{I}:{S}\.{F6})"},
    {"yyyy-mm-ddThh24:mi:ss", R"({Y4}-{M}-{D}T{H}:{I}:{S})"},
    {"yyyy-mm-ddThh24:mi:ssTZR", R"({Y4}-{M}-{D}T{H}:{I}:{S}{Z})"},
    {"yyyy-mm-ddThh24:mi:ss.fffTZR", R"({Y4}-{M}-{D}T{H}:{I}:{S}\.{F3}{Z})"},
    {"dd.mm.yyyy.", R"({D}\.{M}\.{Y4}\.)"},
    {"dd.mm.yyyy. hh24:mi:ss", R"({D}\.{M}\.{Y4}\.{_}{H}:{I}:{S})"},
    {"dd.mm.yyyy hh24:mi:ss", R"({D}\.{M}\.{Y4}{_}{H}:{I}:{S})"},
    {"yyyy/mm/dd hh24:mi:ss", R"({Y4}/{M}/{D}{_}{H}:{I}:{S})"},
    {"mm/dd/yy hh24:mi:ss", R"({M}/{D}/{Y2}{_}{H}:{I}:{S})"},
    // Read as its name says, day first, so that detection and conversion agree.
    {"dd-mm-yy hh24:mi", R"({D}-{M}-{Y2}{_}{H}:{I})"},
    {"mm/dd/yyyy hh:mi:ss AM", R"({M}/{D}/{Y4}{_}{H}:{I}:{S}{_}{A})"},
    {"dd/mm/yyyy hh:mi:ss AM", R"({D}/{M}/{Y4}{_}{H}:{I}:{S}{_}{A})"},
    {"mm/dd/yy hh:mi AM", R"({M}/{D}/{Y2}{_}{H}:{I}{_}{A})"},
    {"dd/mm/yyyy hh24.mi", R"({D}/{M}/{Y4}{_}{H}\.{I})"},
    {"yyyy_mm_dd_hh24:mi:ss", R"({Y4}_{M}_{D}_{H}:{I}:{S})"},
    {"yyyy_mm_dd hh24:mi:ss", R"({Y4}_{M}_{D}{_}{H}:{I}:{S})"},
    {"yyyy_mm_dd hh24_mi_ss", R"({Y4}_{M}_{D}{_}{H}_{I}_{S})"},
    {"yyyy:mm:dd", R"({Y4}:{M}:{D})"},
    {"yyyy:mm:dd hh24:mi:ss", R"({Y4}:{M}:{D}{_}{H}:{I}:{S})"},
    {"yyyy:mm:dd hh24:mi:ssTZR", R"({Y4}:{M}:{D}{_}{H}:{I}:{S}{Z})"},
    {"yyyy-mm-dd hh24:mi:ss UTC", R"({Y4}-{M}-{D}{_}{H}:{I}:{S}{_}(UTC))"},
    // A time of day as PostgreSQL's time and time with time zone print it.
    {"hh24:mi:ss.ffffff", R"({H}:{I}:{S}\.{F6})"},
    {"hh24:mi:ss.ffffffTZR", R"({H}:{I}:{S}\.{F6}{Z})"},
};

// optimize compiles the pattern at once, so the cost falls when the table is built rather than on
// each row's first match.
QRegularExpression Compiled(const QString& pattern) {
    QRegularExpression expression(pattern);
    expression.optimize();
    return expression;
}

// Keeps kRows order, which is the order Detect tries the rows in.
std::vector<TDateFormatDetector::TEntry> BuildEntries() {
    std::vector<TDateFormatDetector::TEntry> entries;
    entries.reserve(std::size(kRows));
    for (const auto& [name, shape] : kRows) {
        QString pattern = QString::fromLatin1(shape);
        // Plain substring replacement in kBlocks order: "{D}/{M}/{Y4}" becomes the day, month and
        // four-digit year groups joined by slashes. The inserted fragments hold only numeric
        // quantifiers such as {4}, so no later placeholder can be found inside them.
        for (const auto& [token, block] : kBlocks)
            pattern.replace(QLatin1String(token), QLatin1String(block));
        const QString formatName = QString::fromUtf8(name);
        // Only ISODate stays open at the end: its shape is the bare word, and an upper-cased
        // wrapped value such as ISODATE("...") continues after it.
        const bool anchoredAtEnd = formatName != u"ISODate";
        // The caret anchors every row at the start, so "x2020-01-02" matches none of them.
        entries.push_back({Compiled(u'^' + pattern + (anchoredAtEnd ? QStringLiteral("$") : QString())), formatName});
    }
    return entries;
}

// Built on the first call and kept for the rest of the program; C++ runs that initialisation once
// even under concurrent first calls. Detectors hold a reference, so none recompiles the table.
const std::vector<TDateFormatDetector::TEntry>& SharedEntries() {
    static const std::vector<TDateFormatDetector::TEntry> entries = BuildEntries();
    return entries;
}

// One pair of enclosing quotes removed, doubled quotes inside undone.
QString Dequoted(QString text, QChar quote) {
    // A text shorter than two characters, or not both opened and closed by the quote, comes back
    // unchanged; a lone quote character therefore stays.
    if (text.size() < 2 || text.front() != quote || text.back() != quote) return text;
    QString inner = text.mid(1, text.size() - 2);
    // Inside, each doubled quote stands for one: the text "A""B", enclosing quotes included, gives
    // A"B.
    inner.replace(QString(2, quote), QString(quote));
    return inner;
}

}  // namespace

// Binds to the shared table instead of copying it, so detectors built after the first cost next to
// nothing.
TDateFormatDetector::TDateFormatDetector() : FEntries(SharedEntries()) {}

QString TDateFormatDetector::Detect(const QString& value) const {
    // Trimmed, upper-cased, then double quotes and then single quotes stripped: "2020-01-02" with
    // spaces around it becomes 2020-01-02. Upper-casing lets the capital T, Z, GMT, UTC and
    // ISODATE in the rows match lower-case input too.
    const QString text = Dequoted(Dequoted(value.trimmed().toUpper(), u'"'), u'\'');
    // First match wins: 01/02/2020 matches mm/dd/yyyy before dd/mm/yyyy is tried. 13/02/2020 fails
    // the month group of mm/dd/yyyy and falls through to dd/mm/yyyy. 02 JAN 2020 ends at dd mon
    // yyyy.
    for (const TEntry& entry : FEntries)
        if (entry.Pattern.match(text).hasMatch()) return entry.FormatName;

    // Compiled once, when the first text that no row matches reaches here. These match the value
    // as handed in, not the normalised text, so surrounding spaces or quotes keep them from
    // matching.
    static const QRegularExpression excelDateTime = Compiled(QStringLiteral(R"(^(\d{1,5})\.(\d*)$)"));
    static const QRegularExpression excelDate = Compiled(QStringLiteral(R"(^(\d{1,5})$)"));
    static const QRegularExpression excelTime = Compiled(QStringLiteral(R"(^0\.(\d*)$)"));
    // Up to five digits, a point and any digits, such as 45000.25.
    if (excelDateTime.match(value).hasMatch()) return kExcelDateTime;
    // Up to five bare digits, such as 43831; a bare 2020 also lands here, since no row takes four
    // digits alone.
    if (excelDate.match(value).hasMatch()) return kExcelDate;
    if (excelTime.match(value).hasMatch()) return kExcelTime;
    // A blank or empty value ends here too, as no row and no number shape matches it.
    return kCannotDetect;
}
