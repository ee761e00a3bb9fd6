/*
 * Checks date format detection in the base parser and in the Oracle and PostgreSQL parsers.
 * kFamilies holds one sample value for each detector row, in detector order, together with the
 * name detection should give, the mask each database should receive, and how Oracle reads the mask
 * into a DATE column. The family tests feed every sample through both parsers and also check the
 * Oracle masks two ways: against a pattern of allowed format elements, and through the rule
 * checker, with each conversion written as a full insert statement. The remaining tests cover how
 * input is cleaned up, ties between rows, numeric fall-backs, default masks, and PostgreSQL's own
 * output texts.
 */
#include "engine/QStringPrinting.h"
#include "engine/UDateFormatParser.h"
#include "engine/UOracleDateFormatParser.h"
#include "engine/UPostgresDateFormatParser.h"

#include "support/OracleRules.h"

#include <gtest/gtest.h>

namespace {

// The English locale keeps the values of the table as they are.
TFormatLocale English() { return TFormatLocale::FromQLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }

// How an Oracle DATE column reads a value of the mask.
enum class TOracleRead { Bare, ViaTimeStamp, ViaTimeStampTz, Other };

// One detector row: a sample value, the format name detection returns, the Oracle mask, how the
// Oracle DATE template reads that mask, and the PostgreSQL mask.
struct TFamily {
    const char* Value;
    const char* FormatName;
    const char* OracleMask;
    // Plain masks are Bare. Masks with a fraction read through TO_TIMESTAMP, and masks with a zone
    // read through TO_TIMESTAMP_TZ.
    TOracleRead OracleDateRead;
    const char* PostgresMask;
};

using R = TOracleRead;

// One value of every row of the detector, in row order.
const TFamily kFamilies[] = {
    {"02/Jan/2020:03:04:05 +0200", "dd/mon/yyyy:hh24:mi:ss TZR", "DD/MON/YYYY:HH24:MI:SS TZH:TZM", R::ViaTimeStampTz, "DD/MON/YYYY:HH24:MI:SS TZR"},
    {"Jan 2 2020 3:04PM", "mon dd yyyy hh:miAM", "MON DD YYYY HH:MIAM", R::Bare, "MON DD YYYY HH:MIAM"},
    {"12/11/2020", "mm/dd/yyyy", "MM/DD/YYYY", R::Bare, "MM/DD/YYYY"},
    {"2020.01.02", "yyyy.mm.dd", "YYYY.MM.DD", R::Bare, "YYYY.MM.DD"},
    {"31/12/2020", "dd/mm/yyyy", "DD/MM/YYYY", R::Bare, "DD/MM/YYYY"},
    {"02.01.2020", "dd.mm.yyyy", "DD.MM.YYYY", R::Bare, "DD.MM.YYYY"},
    {"02-01-2020", "dd-mm-yyyy", "DD-MM-YYYY", R::Bare, "DD-MM-YYYY"},
    {"02 Jan 2020", "dd mon yyyy", "DD MON YYYY", R::Bare, "DD MON YYYY"},
    {"Jan 02, 2020", "mon dd, yyyy", "MON DD, YYYY", R::Bare, "MON DD, YYYY"},
    {"03:04:05", "hh24:mi:ss", "HH24:MI:SS", R::Bare, "HH24:MI:SS"},
    {"Jan 2 2020 3:04:05:123PM", "mon dd yyyy hh:mi:ss:fffAM", "MON DD YYYY HH:MI:SS:FF3AM", R::ViaTimeStamp, "MON DD YYYY HH:MI:SS:MSAM"},
    {"12-31-2020", "mm-dd-yyyy", "MM-DD-YYYY", R::Bare, "MM-DD-YYYY"},
    {"2020/01/02", "yyyy/mm/dd", "YYYY/MM/DD", R::Bare, "YYYY/MM/DD"},
    {"20200102", "yyyymmdd", "YYYYMMDD", R::Bare, "YYYYMMDD"},
    {"20200102030405", "yyyymmddhh24miss", "YYYYMMDDHH24MISS", R::Bare, "YYYYMMDDHH24MISS"},
    {"02 Jan 2020 03:04:05:123", "dd mon yyyy hh24:mi:ss:fff", "DD MON YYYY HH24:MI:SS:FF3", R::ViaTimeStamp, "DD MON YYYY HH24:MI:SS:MS"},
    {"03:04:05:123", "hh24:mi:ss:fff", "HH24:MI:SS:FF3", R::ViaTimeStamp, "HH24:MI:SS:MS"},
    {"03:04:05 PM", "hh:mi:ss AM", "HH:MI:SS AM", R::Bare, "HH:MI:SS AM"},
    {"2020-01-02 03:04:05", "yyyy-mm-dd hh24:mi:ss", "YYYY-MM-DD HH24:MI:SS", R::Bare, "YYYY-MM-DD HH24:MI:SS"},
    {"2020-01-02 03:04", "yyyy-mm-dd hh24:mi", "YYYY-MM-DD HH24:MI", R::Bare, "YYYY-MM-DD HH24:MI"},
    {"20200102 03:04:05", "yyyymmdd hh24:mi:ss", "YYYYMMDD HH24:MI:SS", R::Bare, "YYYYMMDD HH24:MI:SS"},
    {"2020-01-02 03:04:05.1", "yyyy-mm-dd hh24:mi:ss.f", "YYYY-MM-DD HH24:MI:SS.FF1", R::ViaTimeStamp, "YYYY-MM-DD HH24:MI:SS.MS"},
    {"2020-01-02 03:04:05.12", "yyyy-mm-dd hh24:mi:ss.ff", "YYYY-MM-DD HH24:MI:SS.FF2", R::ViaTimeStamp, "YYYY-MM-DD HH24:MI:SS.MS"},
    {"2020-01-02 03:04:05.123", "yyyy-mm-dd hh24:mi:ss.fff", "YYYY-MM-DD HH24:MI:SS.FF3", R::ViaTimeStamp, "YYYY-MM-DD HH24:MI:SS.MS"},
    {"2020-01-02T03:04:05.123", "yyyy-mm-ddThh24:mi:ss.fff", "YYYY-MM-DD\"T\"HH24:MI:SS.FF3", R::ViaTimeStamp, "YYYY-MM-DD\"T\"HH24:MI:SS.MS"},
    {"2020.01.02 03:04:05.123", "yyyy.mm.dd hh24:mi:ss.fff", "YYYY.MM.DD HH24:MI:SS.FF3", R::ViaTimeStamp, "YYYY.MM.DD HH24:MI:SS.MS"},
    {"2020 01 02 03:04:05", "yyyy mm dd hh24:mi:ss", "YYYY MM DD HH24:MI:SS", R::Bare, "YYYY MM DD HH24:MI:SS"},
    {"12/31/20", "mm/dd/yy", "MM/DD/RR", R::Bare, "MM/DD/YY"},
    {"20.01.02", "yy.mm.dd", "RR.MM.DD", R::Bare, "YY.MM.DD"},
    {"31/12/20", "dd/mm/yy", "DD/MM/RR", R::Bare, "DD/MM/YY"},
    {"02.01.99", "dd.mm.yy", "DD.MM.RR", R::Bare, "DD.MM.YY"},
    {"02-01-99", "dd-mm-yy", "DD-MM-RR", R::Bare, "DD-MM-YY"},
    {"02 Jan 20", "dd mon yy", "DD MON RR", R::Bare, "DD MON YY"},
    {"Jan 02, 20", "mon dd, yy", "MON DD, RR", R::Bare, "MON DD, YY"},
    {"12-31-20", "mm-dd-yy", "MM-DD-RR", R::Bare, "MM-DD-YY"},
    {"99/01/02", "yy/mm/dd", "RR/MM/DD", R::Bare, "YY/MM/DD"},
    {"990102", "yymmdd", "RRMMDD", R::Bare, "YYMMDD"},
    {"202001", "yyyymm", "YYYYMM", R::Bare, "YYYYMM"},
    {"2020-01", "yyyy-mm", "YYYY-MM", R::Bare, "YYYY-MM"},
    {"12/31/20 3:04:05 PM", "mm/dd/yy hh:mi:ss AM", "MM/DD/RR HH:MI:SS AM", R::Bare, "MM/DD/YY HH:MI:SS AM"},
    {"2020-01-02", "yyyy-mm-dd", "YYYY-MM-DD", R::Bare, "YYYY-MM-DD"},
    {"31/12/2020 03:04:05", "dd/mm/yyyy hh24:mi:ss", "DD/MM/YYYY HH24:MI:SS", R::Bare, "DD/MM/YYYY HH24:MI:SS"},
    {"12.31.2020 03.04.05", "mm.dd.yyyy hh24.mi.ss", "MM.DD.YYYY HH24.MI.SS", R::Bare, "MM.DD.YYYY HH24.MI.SS"},
    {"2020/01/02 03:04", "yyyy/mm/dd hh24:mi", "YYYY/MM/DD HH24:MI", R::Bare, "YYYY/MM/DD HH24:MI"},
    {"31/12/2020 03:04", "dd/mm/yyyy hh24:mi", "DD/MM/YYYY HH24:MI", R::Bare, "DD/MM/YYYY HH24:MI"},
    {"02-Jan-20", "dd-mon-yy", "DD-MON-RR", R::Bare, "DD-MON-YY"},
    {"2020/01/02 PM 3:04:05", "yyyy/mm/dd AM hh:mi:ss", "YYYY/MM/DD AM HH:MI:SS", R::Bare, "YYYY/MM/DD AM HH:MI:SS"},
    {"2020-01-02 PM 3:04:05", "yyyy-mm-dd AM hh:mi:ss", "YYYY-MM-DD AM HH:MI:SS", R::Bare, "YYYY-MM-DD AM HH:MI:SS"},
    {"2020-01-02-03.04.05.123456", "yyyy-mm-dd-hh24.mi.ss.ffffff", "YYYY-MM-DD-HH24.MI.SS.FF6", R::ViaTimeStamp, "YYYY-MM-DD-HH24.MI.SS.US"},
    {"2020-01-02 03:04:05.123456", "yyyy-mm-dd hh24:mi:ss.ffffff", "YYYY-MM-DD HH24:MI:SS.FF6", R::ViaTimeStamp, "YYYY-MM-DD HH24:MI:SS.US"},
    {"2020-01-02 03:04:05.1234567", "yyyy-mm-dd hh24:mi:ss.fffffff", "YYYY-MM-DD HH24:MI:SS.FF7", R::ViaTimeStamp, "YYYY-MM-DD HH24:MI:SS.US"},
    {"2020-01-02 03:04:05.123456789", "yyyy-mm-dd hh24:mi:ss.fffffffff", "YYYY-MM-DD HH24:MI:SS.FF9", R::ViaTimeStamp, "YYYY-MM-DD HH24:MI:SS.US"},
    {"2020-01-02 03:04:05.1234567 +02:00", "yyyy-mm-dd hh24:mi:ss.fffffff TZR", "YYYY-MM-DD HH24:MI:SS.FF7 TZH:TZM", R::ViaTimeStampTz, "YYYY-MM-DD HH24:MI:SS.US TZR"},
    {"2020-01-02 03:04:05.123456+02", "yyyy-mm-dd hh24:mi:ss.ffffffTZR", "YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM", R::ViaTimeStampTz, "YYYY-MM-DD HH24:MI:SS.USTZR"},
    {"Thu, 02 Jan 2020", "dy, dd mon yyyy", "DY, DD MON YYYY", R::Bare, "DY, DD MON YYYY"},
    {"Thu, 02 Jan 2020 03:04:05 +0200", "dy, dd mon yyyy hh24:mi:ss TZR", "DY, DD MON YYYY HH24:MI:SS TZH:TZM", R::ViaTimeStampTz, "DY, DD MON YYYY HH24:MI:SS TZR"},
    {"Thu Jan 02 2020 03:04:05 GMT+0200", "dy mon dd yyyy hh24:mi:ss GMTTZR", "DY MON DD YYYY HH24:MI:SS \"GMT\"TZH:TZM", R::ViaTimeStampTz, "DY MON DD YYYY HH24:MI:SS GM\"T\"TZR"},
    {"Thu Jan 02 03:04:05 +0200 2020", "dy mon dd hh24:mi:ss TZR yyyy", "DY MON DD HH24:MI:SS TZH:TZM YYYY", R::ViaTimeStampTz, "DY MON DD HH24:MI:SS TZR YYYY"},
    {"ISODate(\"2020-01-02T03:04:05.123Z\")", "ISODate", "ISODATE", R::ViaTimeStampTz, "ISODATE"},
    {"2020-01-02 03:04:05+02", "yyyy-mm-dd hh24:mi:ssTZR", "YYYY-MM-DD HH24:MI:SSTZH:TZM", R::ViaTimeStampTz, "YYYY-MM-DD HH24:MI:SSTZR"},
    {"2020-01-02 03:04:05Z", "yyyy-mm-dd hh24:mi:ssZ", "YYYY-MM-DD HH24:MI:SS\"Z\"", R::Bare, "YYYY-MM-DD HH24:MI:SSZ"},
    {"2020-01-02T03:04:05Z", "yyyy-mm-ddThh24:mi:ssZ", "YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"", R::Bare, "YYYY-MM-DD\"T\"HH24:MI:SSZ"},
    {"2020-01-02T03:04:05.123Z", "yyyy-mm-ddThh24:mi:ss.fffZ", "YYYY-MM-DD\"T\"HH24:MI:SS.FF3\"Z\"", R::ViaTimeStamp, "YYYY-MM-DD\"T\"HH24:MI:SS.MSZ"},
    {"2020-01-02T03:04:05.123456Z", "yyyy-mm-ddThh24:mi:ss.ffffffZ", "YYYY-MM-DD\"T\"HH24:MI:SS.FF6\"Z\"", R::ViaTimeStamp, "YYYY-MM-DD\"T\"HH24:MI:SS.USZ"},
    {"2020-01-02T03:04:05.123456", "yyyy-mm-ddThh24:mi:ss.ffffff", "YYYY-MM-DD\"T\"HH24:MI:SS.FF6", R::ViaTimeStamp, "YYYY-MM-DD\"T\"HH24:MI:SS.US"},
    {"2020-01-02T03:04:05", "yyyy-mm-ddThh24:mi:ss", "YYYY-MM-DD\"T\"HH24:MI:SS", R::Bare, "YYYY-MM-DD\"T\"HH24:MI:SS"},
    {"2020-01-02T03:04:05+02:00", "yyyy-mm-ddThh24:mi:ssTZR", "YYYY-MM-DD\"T\"HH24:MI:SSTZH:TZM", R::ViaTimeStampTz, "YYYY-MM-DD\"T\"HH24:MI:SSTZR"},
    {"2020-01-02T03:04:05.123+02:00", "yyyy-mm-ddThh24:mi:ss.fffTZR", "YYYY-MM-DD\"T\"HH24:MI:SS.FF3TZH:TZM", R::ViaTimeStampTz, "YYYY-MM-DD\"T\"HH24:MI:SS.MSTZR"},
    {"02.01.2020.", "dd.mm.yyyy.", "DD.MM.YYYY.", R::Bare, "DD.MM.YYYY."},
    {"02.01.2020. 03:04:05", "dd.mm.yyyy. hh24:mi:ss", "DD.MM.YYYY. HH24:MI:SS", R::Bare, "DD.MM.YYYY. HH24:MI:SS"},
    {"02.01.2020 03:04:05", "dd.mm.yyyy hh24:mi:ss", "DD.MM.YYYY HH24:MI:SS", R::Bare, "DD.MM.YYYY HH24:MI:SS"},
    {"2020/01/02 03:04:05", "yyyy/mm/dd hh24:mi:ss", "YYYY/MM/DD HH24:MI:SS", R::Bare, "YYYY/MM/DD HH24:MI:SS"},
    {"12/31/20 03:04:05", "mm/dd/yy hh24:mi:ss", "MM/DD/RR HH24:MI:SS", R::Bare, "MM/DD/YY HH24:MI:SS"},
    {"31-12-20 03:04", "dd-mm-yy hh24:mi", "DD-MM-RR HH24:MI", R::Bare, "DD-MM-YY HH24:MI"},
    {"12/31/2020 3:04:05 PM", "mm/dd/yyyy hh:mi:ss AM", "MM/DD/YYYY HH:MI:SS AM", R::Bare, "MM/DD/YYYY HH:MI:SS AM"},
    {"31/12/2020 3:04:05 PM", "dd/mm/yyyy hh:mi:ss AM", "DD/MM/YYYY HH:MI:SS AM", R::Bare, "DD/MM/YYYY HH:MI:SS AM"},
    {"12/31/20 3:04 PM", "mm/dd/yy hh:mi AM", "MM/DD/RR HH:MI AM", R::Bare, "MM/DD/YY HH:MI AM"},
    {"31/12/2020 03.04", "dd/mm/yyyy hh24.mi", "DD/MM/YYYY HH24.MI", R::Bare, "DD/MM/YYYY HH24.MI"},
    {"2020_01_02_03:04:05", "yyyy_mm_dd_hh24:mi:ss", "YYYY_MM_DD_HH24:MI:SS", R::Bare, "YYYY_MM_DD_HH24:MI:SS"},
    {"2020_01_02 03:04:05", "yyyy_mm_dd hh24:mi:ss", "YYYY_MM_DD HH24:MI:SS", R::Bare, "YYYY_MM_DD HH24:MI:SS"},
    {"2020_01_02 03_04_05", "yyyy_mm_dd hh24_mi_ss", "YYYY_MM_DD HH24_MI_SS", R::Bare, "YYYY_MM_DD HH24_MI_SS"},
    {"2020:01:02", "yyyy:mm:dd", "YYYY:MM:DD", R::Bare, "YYYY:MM:DD"},
    {"2020:01:02 03:04:05", "yyyy:mm:dd hh24:mi:ss", "YYYY:MM:DD HH24:MI:SS", R::Bare, "YYYY:MM:DD HH24:MI:SS"},
    {"2020:01:02 03:04:05+02", "yyyy:mm:dd hh24:mi:ssTZR", "YYYY:MM:DD HH24:MI:SSTZH:TZM", R::ViaTimeStampTz, "YYYY:MM:DD HH24:MI:SSTZR"},
    {"2020-01-02 03:04:05 UTC", "yyyy-mm-dd hh24:mi:ss UTC", "YYYY-MM-DD HH24:MI:SS \"UTC\"", R::Bare, "YYYY-MM-DD HH24:MI:SS U\"T\"C"},
    {"13:45:00.000000", "hh24:mi:ss.ffffff", "HH24:MI:SS.FF6", R::ViaTimeStamp, "HH24:MI:SS.US"},
    {"13:45:00.000000+05:30", "hh24:mi:ss.ffffffTZR", "HH24:MI:SS.FF6TZH:TZM", R::ViaTimeStampTz, "HH24:MI:SS.USTZR"},
};

// Sorts a template by the call it wraps around the parameter. A template with ParamName but
// neither timestamp call is Other, and a template without ParamName is a bare mask. The two
// searches cannot both match, because "TO_TIMESTAMP(ParamName," has its parenthesis straight after
// TO_TIMESTAMP.
TOracleRead ReadOf(const QString& dateTemplate) {
    if (dateTemplate.contains(QLatin1String("TO_TIMESTAMP_TZ(ParamName,"))) return TOracleRead::ViaTimeStampTz;
    if (dateTemplate.contains(QLatin1String("TO_TIMESTAMP(ParamName,"))) return TOracleRead::ViaTimeStamp;
    return dateTemplate.contains(QLatin1String("ParamName")) ? TOracleRead::Other : TOracleRead::Bare;
}

// True when the mask holds nothing but Oracle date format elements, punctuation and text in
// double quotes: what TO_DATE and TO_TIMESTAMP_TZ accept.
bool IsOracleMask(const QString& mask) {
    // The pattern is anchored at both ends and repeated, so any character outside the listed
    // elements makes the match fail. Longer elements come before their prefixes (YYYY before YY,
    // HH24 before HH), and quoted text is taken as a whole. The expression is static, so it is
    // compiled only once.
    static const QRegularExpression element(QStringLiteral(
        R"(^(?:"[^"]*"|YYYY|YY|RR|MON|MM|DY|DD|HH24|HH12|HH|MI|SS|FF[1-9]?|AM|PM|TZH|TZM|TZR|[-/.,:;_ ])*$)"));
    return element.match(mask).hasMatch();
}

}  // namespace

TEST(DateFormatFamilies, EveryRowDetectsItsFamilyWithItsMasks) {
    TOracleDateFormatParser oracle(English());
    TPostgresDateFormatParser postgres(English());
    // Checking the size stops the loop if the table no longer has exactly one row for each of the
    // detector's 87 rows.
    ASSERT_EQ(std::size(kFamilies), 87u);
    for (const TFamily& f : kFamilies) {
        const QString value = QString::fromUtf8(f.Value);
        SCOPED_TRACE(f.Value);
        const QString name = oracle.DetectFormat(value);
        EXPECT_EQ(name, QString::fromUtf8(f.FormatName));
        // Both dialect parsers must detect the same format name for a value.
        EXPECT_EQ(postgres.DetectFormat(value), name);
        EXPECT_EQ(oracle.ToDBFormat(name), QString::fromUtf8(f.OracleMask));
        // Converting the detected name and detecting the mask straight from the value must give
        // the same Oracle mask.
        EXPECT_EQ(oracle.DetectDBFormat(value), QString::fromUtf8(f.OracleMask));
        // The template built for a DATE column must read the mask the way the row says, as sorted
        // by ReadOf.
        EXPECT_EQ(ReadOf(oracle.GetTemplate(QString::fromUtf8(f.OracleMask), TFieldType::ftDateTime)), f.OracleDateRead);
        EXPECT_EQ(postgres.ToDBFormat(name), QString::fromUtf8(f.PostgresMask));
    }
}

TEST(DateFormatFamilies, OracleMasksAreAllReadableByOracle) {
    TOracleDateFormatParser oracle(English());
    // Masks gives every mask the Oracle parser can produce, so no detected form is missed.
    for (const QString& mask : oracle.Masks()) {
        SCOPED_TRACE(mask.toStdString());
        // ISODATE is no mask of its own: templates replace it by the mask they read with.
        if (mask == u"ISODATE") {
            // ISODATE is checked through the timestamp-with-offset template that replaces it.
            EXPECT_TRUE(IsOracleMask(oracle.GetTemplate(mask, TFieldType::ftTimeStampOffset)));
            continue;
        }
        EXPECT_TRUE(IsOracleMask(mask));
        // Templates convert a stored mask again; it must come back unchanged.
        EXPECT_EQ(oracle.ToDBFormat(mask), mask);
    }
}

// Every conversion the statement builder writes for a detected mask, as Oracle checks it: no
// HH24 beside a meridian indicator, no element twice, no fraction or zone in TO_DATE.
TEST(DateFormatFamilies, OracleConversionsPassOraclesMaskRules) {
    TOracleDateFormatParser oracle(English());
    // Each column type is paired with the Oracle function that wraps a template when that template
    // is a bare mask.
    const std::pair<TFieldType, const char*> kinds[] = {{TFieldType::ftDateTime, "to_date"},
                                                        {TFieldType::ftTimeStamp, "to_timestamp"},
                                                        {TFieldType::ftTimeStampOffset, "to_timestamp_tz"}};
    for (const QString& mask : oracle.Masks()) {
        for (const auto& [kind, function] : kinds) {
            const QString e = oracle.GetTemplate(mask, kind);
            // A template that contains ParamName is already a full expression, so only the bind
            // name is put in. Otherwise the mask is wrapped, so "YYYY-MM-DD" for ftDateTime
            // becomes to_date(:p_D_0,'YYYY-MM-DD').
            const QString expression = e.contains(QStringLiteral("ParamName"))
                                           ? QString(e).replace(QStringLiteral("ParamName"), QStringLiteral(":p_D_0"))
                                           : QString::fromLatin1(function) + "(:p_D_0,'" + e + "')";
            // A new checker for each statement keeps findings from one case out of the next.
            oraclerules::TChecker rules;
            // Wrapping the expression in an insert lets the checker see the conversion the way a
            // statement builder would write it.
            const QStringList found = rules.CheckStatement("insert into t (d) values (" + expression + ")");
            EXPECT_TRUE(found.isEmpty()) << expression.toStdString() << "\n" << oraclerules::Describe(found).toStdString();
        }
    }
}

TEST(DateFormatFamilies, GmtAndUtcAreQuotedAsWholeWords) {
    TOracleDateFormatParser oracle(English());
    const QString gmt = oracle.DetectDBFormat("Thu Jan 02 2020 03:04:05 GMT+0200");
    EXPECT_EQ(gmt, "DY MON DD YYYY HH24:MI:SS \"GMT\"TZH:TZM");
    // The template for a zoned column keeps the quoted word unchanged inside the mask.
    EXPECT_EQ(oracle.GetTemplate(gmt, TFieldType::ftTimeStampOffset), gmt);
    const QString utc = oracle.DetectDBFormat("2020-01-02 03:04:05 UTC");
    EXPECT_EQ(utc, "YYYY-MM-DD HH24:MI:SS \"UTC\"");
    EXPECT_EQ(oracle.GetTemplate(utc, TFieldType::ftDateTime), utc);
    // A mask typed with the bare word gets the same quoting.
    EXPECT_EQ(oracle.ToDBFormat("YYYY-MM-DD HH24:MI:SS UTC"), utc);
}

TEST(DateFormatDetection, ValuesAreTrimmedUpperCasedAndUnquoted) {
    TDateFormatParser parser(English());
    // Surrounding spaces, single quotes, double quotes, and both quote kinds nested are all
    // stripped before matching.
    const char* const forms[] = {"2020-01-02", "  2020-01-02 ", "'2020-01-02'", "\"2020-01-02\"", "\"'2020-01-02'\""};
    for (const char* form : forms) EXPECT_EQ(parser.DetectFormat(form), "yyyy-mm-dd") << form;
    // The lower-case t is upper-cased, so it matches the row with the literal T.
    EXPECT_EQ(parser.DetectFormat("2020-01-02t03:04:05"), "yyyy-mm-ddThh24:mi:ss");
    EXPECT_EQ(parser.DetectFormat("isodate(\"2020-01-02\")"), "ISODate");
}

TEST(DateFormatDetection, OrderDecidesBetweenRowsThatBothMatch) {
    TDateFormatParser parser(English());
    // "12/11/2020" fits both month-first and day-first, and the earlier row wins. With 13 in
    // front, only the day-first row fits.
    EXPECT_EQ(parser.DetectFormat("12/11/2020"), "mm/dd/yyyy");
    EXPECT_EQ(parser.DetectFormat("13/11/2020"), "dd/mm/yyyy");
    // "31.12.20" also fits the day-first row, but the yy.mm.dd row comes first in detector order.
    EXPECT_EQ(parser.DetectFormat("31.12.20"), "yy.mm.dd");
}

TEST(DateFormatDetection, ExcelFallBacksAndCannotDetect) {
    TDateFormatParser parser(English());
    // Plain integers give "Excel Date" and numbers with a decimal point give "Excel DateTime". An
    // eight-digit value goes to the yyyymmdd row only if that row accepts it, so "20200102"
    // matches while "21000102" cannot be detected.
    const std::pair<const char*, const char*> cases[] = {
        {"43831", "Excel Date"},
        {"43831.5", "Excel DateTime"},
        {"43831.", "Excel DateTime"},
        {"0.5", "Excel DateTime"},  // the Excel Time test comes after and never sees it
        {"123456", "Cannot Detect"},
        {"20200102", "yyyymmdd"},
        {"21000102", "Cannot Detect"},
        {" 43831", "Cannot Detect"},  // the fall-backs test the value as it stands
        {"", "Cannot Detect"},
        {"hello", "Cannot Detect"},
        {"2020-13-01", "Cannot Detect"},
    };
    for (const auto& [value, name] : cases) EXPECT_EQ(parser.DetectFormat(value), name) << value;
}

TEST(DateFormatDetection, UndetectableValuesGiveTheDefaultMask) {
    TOracleDateFormatParser oracle(English());
    // An Oracle value that cannot be detected falls back to the same mask DefaultDBFormat returns.
    EXPECT_EQ(oracle.DetectDBFormat("21000102"), "YYYY-MM-DD HH24:MI:SS");
    EXPECT_EQ(oracle.DefaultDBFormat(), "YYYY-MM-DD HH24:MI:SS");
    // The base parser's default is written as a lower-case format name.
    EXPECT_EQ(TDateFormatParser(English()).DetectDBFormat("nothing"), "yyyy-mm-dd hh24:mi:ss");
}

TEST(DateFormatDetection, BaseParserLeavesNamesAndMasksAlone) {
    TDateFormatParser parser(English());
    // The base parser returns names, masks and templates unchanged, whatever the column type.
    EXPECT_EQ(parser.ToDBFormat("yyyy-mm-ddThh24:mi:ss.fffTZR"), "yyyy-mm-ddThh24:mi:ss.fffTZR");
    EXPECT_EQ(parser.GetTemplate("YYYY-MM-DD HH24:MI:SS.FF6", TFieldType::ftDate), "YYYY-MM-DD HH24:MI:SS.FF6");
    EXPECT_EQ(parser.DetectDBFormat("2020-01-02"), "yyyy-mm-dd");
}

TEST(DateFormatFamilies, PostgresReadsItsOwnTextsWithoutAMask) {
    TPostgresDateFormatParser postgres(English());
    // PostgreSQL's own output forms: BC years, infinity, offsets with seconds, the time 24:00:00,
    // and bare hour offsets.
    for (const char* own : {"2024-01-31", "0044-03-15 BC", "2024-01-31 13:45:07.123456", "infinity", "-infinity",
                            "0044-03-15 08:29:08.000000-03:30:52 BC", "2024-03-10 01:59:59.999999-05:00",
                            "24:00:00.000000", "13:45:00.123456-05:30", "00:00:00+14"})
        EXPECT_TRUE(TPostgresDateFormatParser::IsServerText(own)) << own;
    // Other day orders, a T separator, month names, times without seconds, empty text and
    // near-misses like "infinite" are all rejected.
    for (const char* other : {"31.01.2024", "01/31/2024", "2024-01-31T13:45:07", "Jan 31 2024", "13:45", "", "infinite"})
        EXPECT_FALSE(TPostgresDateFormatParser::IsServerText(other)) << other;

    // A column of the server's own texts goes to it unconverted, whatever its last value; a
    // value of another form makes the column's mask the one most values share.
    const TSampleRows own{{"2024-01-31 13:45:07.000000+01:00"}, {""}, {"0044-03-15 12:00:00.000000+00:00 BC"}, {"infinity"}};
    // An empty mask means the column is sent to the server unconverted. Empty values do not count
    // against that.
    EXPECT_EQ(postgres.DetectColumnFormat(own, 0), QString());
    const TSampleRows mixed{{"2024-01-31"}, {"31.01.2024"}, {"30.01.2024"}};
    // Two of the three values share the dotted day-first form, so its mask wins, even though the
    // server-form value comes first.
    EXPECT_EQ(postgres.DetectColumnFormat(mixed, 0), QStringLiteral("DD.MM.YYYY"));
    const TSampleRows empty{{""}, {""}};
    // A column with only empty values gets the default mask.
    EXPECT_EQ(postgres.DetectColumnFormat(empty, 0), postgres.DefaultDBFormat());
}
