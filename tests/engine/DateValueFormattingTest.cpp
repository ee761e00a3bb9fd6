/*
 * Google Test cases that pin down the Oracle and PostgreSQL date parsers: how they rewrite single
 * values, build SQL conversion templates, detect a column's mask from sample rows and list their
 * format choices. Also covered are the mask formatter, the factory and the column matcher. Most
 * value checks go through ExpectValues, which passes each value and mask to FormatDateValue. Each
 * parser is built from a TFormatLocale, taken from a QLocale or assembled by Made, so local month
 * names, AM/PM markers and decimal separators can be varied. Many cases use the mask "detect per
 * record", where the expected results show the parser recognising the value's shape by itself.
 */
#include "engine/QStringPrinting.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UDateFormatMatcher.h"
#include "engine/UDateFormatParser.h"
#include "engine/UDateMaskFormatter.h"
#include "engine/UOracleDateFormatParser.h"
#include "engine/UPostgresDateFormatParser.h"
#include "platform/UException.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Locale built from Qt's US English data; the locale test expects AM/PM markers, "Jan" as the
// first month and "." as decimal separator.
TFormatLocale English() { return TFormatLocale::FromQLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
TFormatLocale German() { return TFormatLocale::FromQLocale(QLocale(QLocale::German, QLocale::Germany)); }

// Assembles a locale field by field, so a test can use markers and month names Qt would not give,
// including empty ones; the separator is "." unless passed.
TFormatLocale Made(const QString& am, const QString& pm, const QStringList& months, const QString& separator = ".") {
    TFormatLocale locale;
    locale.AmMarker = am;
    locale.PmMarker = pm;
    locale.ShortMonthNames = months;
    locale.DecimalSeparator = separator;
    return locale;
}

// Short German month names in calendar order; "Mär" at index 2 is the non-ASCII name the Postgres
// month case maps to "mar".
const QStringList kGermanMonths = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// One value check: input value, column mask and expected result, all UTF-8 literals that
// ExpectValues turns into QStrings.
struct TValueCase {
    const char* Value;
    const char* Mask;
    const char* Expected;
};

void ExpectValues(TDateFormatParser& parser, std::initializer_list<TValueCase> cases) {
    // EXPECT_EQ, not ASSERT, so each failing pair is reported with its value and mask and the
    // remaining cases still run.
    for (const TValueCase& c : cases)
        EXPECT_EQ(parser.FormatDateValue(QString::fromUtf8(c.Value), QString::fromUtf8(c.Mask)), QString::fromUtf8(c.Expected))
            << c.Value << " under " << c.Mask;
}

}  // namespace

TEST(DateLocale, ReadsMarkersMonthsAndSeparatorFromAQLocale) {
    const TFormatLocale german = German();
    // ASSERT ends the test here when the list does not have twelve names, so at(4) below never
    // reads out of range.
    ASSERT_EQ(german.ShortMonthNames.size(), 12);
    EXPECT_EQ(german.ShortMonthNames.at(4), "Mai");
    EXPECT_EQ(german.DecimalSeparator, ",");
    const TFormatLocale english = English();
    EXPECT_EQ(english.AmMarker, "AM");
    EXPECT_EQ(english.PmMarker, "PM");
    EXPECT_EQ(english.ShortMonthNames.first(), "Jan");
    EXPECT_EQ(english.DecimalSeparator, ".");
}

// Local month names become lower-case English ("Mai" to "may") only when the mask has MON or the
// value is detected per record.
TEST(DateValues, LocalMonthNamesBecomeEnglish) {
    TOracleDateFormatParser oracle(German());
    ExpectValues(oracle, {
        {"03-Mai-2020", "DD-MON-YYYY", "03-may-2020"},
        {"03-Mai-20", "DD-MON-YY", "03-may-20"},
        {"03-Mai-20", "detect per record", "03-may-20"},
        {"03 Mai 2020 10:00:00:123", "DD MON YYYY HH24:MI:SS:FF3", "03 may 2020 10:00:00:123"},
        // Without MON in the mask the value is no business of the month names.
        {"Mai", "YYYY-MM-DD", "Mai"},
    });
    // The Postgres parser does the same mapping from a hand-made locale.
    TPostgresDateFormatParser postgres(Made("AM", "PM", kGermanMonths));
    ExpectValues(postgres, {{"17 Mär 2020", "DD MON YYYY", "17 mar 2020"}});
}

TEST(DateValues, LocalAmPmMarkersBecomeEnglish) {
    // Chinese markers are replaced by PM and AM under detection or a mask containing AM; the
    // digits and separators around them stay as they are.
    TOracleDateFormatParser chinese(TFormatLocale::FromQLocale(QLocale(QLocale::Chinese, QLocale::China)));
    ExpectValues(chinese, {
        {"2020-01-02 下午 3:04:05", "detect per record", "2020-01-02 PM 3:04:05"},
        {"2020/01/02 上午 3:04:05", "YYYY/MM/DD AM HH:MI:SS", "2020/01/02 AM 3:04:05"},
        // A mask without AM leaves the words alone.
        {"下午", "HH24:MI:SS", "下午"},
    });
    // A marker of several characters ending in a dot, such as "nachm.", is replaced whole, under a
    // mask with AM.
    TPostgresDateFormatParser postgres(Made("vorm.", "nachm.", kGermanMonths));
    ExpectValues(postgres, {{"12/31/2020 3:04:05 nachm.", "MM/DD/YYYY HH:MI:SS AM", "12/31/2020 3:04:05 PM"}});
}

TEST(DateValues, EmptyLocalWordsChangeNothing) {
    // With every local word empty, both English AM/PM and English month names come back unchanged.
    TOracleDateFormatParser oracle(Made("", "", QStringList(12, QString())));
    ExpectValues(oracle, {
        {"12/31/2020 3:04:05 PM", "MM/DD/YYYY HH:MI:SS AM", "12/31/2020 3:04:05 PM"},
        {"02 Jan 2020", "DD MON YYYY", "02 Jan 2020"},
    });
}

TEST(DateValues, OracleCutsSevenDigitFractionsToSix) {
    // Oracle keeps six fraction digits, so a seven-digit fraction loses its last digit under FF7
    // or detection, with or without a trailing offset. Shorter fractions are not padded, and FF9
    // keeps all nine.
    TOracleDateFormatParser oracle(English());
    ExpectValues(oracle, {
        {"2020-01-02 03:04:05.1234567", "YYYY-MM-DD HH24:MI:SS.FF7", "2020-01-02 03:04:05.123456"},
        {"2020-01-02 03:04:05.1234567", "detect per record", "2020-01-02 03:04:05.123456"},
        {"2020-01-02 03:04:05.1234567 +02:00", "YYYY-MM-DD HH24:MI:SS.FF7 TZH:TZM", "2020-01-02 03:04:05.123456 +02:00"},
        {"2020-01-02 03:04:05.1234567 -05:30", "detect per record", "2020-01-02 03:04:05.123456 -05:30"},
        // Other values of such a column keep every digit they have.
        {"2020-01-02 03:04:05.123456", "YYYY-MM-DD HH24:MI:SS.FF7", "2020-01-02 03:04:05.123456"},
        {"2020-01-02 03:04:05", "YYYY-MM-DD HH24:MI:SS.FF7", "2020-01-02 03:04:05"},
        {"2020-01-02 03:04:05.123 +02:00", "YYYY-MM-DD HH24:MI:SS.FF7 TZH:TZM", "2020-01-02 03:04:05.123 +02:00"},
        // Nine digits have an Oracle mask of their own.
        {"2020-01-02 03:04:05.123456789", "YYYY-MM-DD HH24:MI:SS.FF9", "2020-01-02 03:04:05.123456789"},
    });
    // Postgres with the US mask keeps all seven digits.
    TPostgresDateFormatParser postgres(English());
    ExpectValues(postgres, {{"2020-01-02 03:04:05.1234567", "YYYY-MM-DD HH24:MI:SS.US", "2020-01-02 03:04:05.1234567"}});
}

TEST(DateValues, ISODateWrappersAreRemoved) {
    TOracleDateFormatParser oracle(English());
    TPostgresDateFormatParser postgres(English());
    // Both parsers, behind the base-class pointer, strip the ISODate("...") wrapper in either
    // letter case, under ISODATE or detection.
    for (TDateFormatParser* parser : {static_cast<TDateFormatParser*>(&oracle), static_cast<TDateFormatParser*>(&postgres)}) {
        ExpectValues(*parser, {
            {"ISODate(\"2020-01-02T03:04:05.123Z\")", "ISODATE", "2020-01-02T03:04:05.123Z"},
            {"ISODate(\"2020-01-02T03:04:05.123Z\")", "detect per record", "2020-01-02T03:04:05.123Z"},
            {"isodate(\"2020-01-02T03:04:05.123Z\")", "detect per record", "2020-01-02T03:04:05.123Z"},
        });
    }
    // Postgres also drops the +02 offset inside the wrapper, leaving the local time.
    ExpectValues(postgres, {{"ISODate(\"2020-01-02T03:04:05.123+02\")", "ISODATE", "2020-01-02T03:04:05.123"}});
}

TEST(DateValues, PostgresDropsZonesAndGmtOrUtc) {
    TPostgresDateFormatParser postgres(English());
    // Postgres removes a numeric offset, or a GMT offset, only under a TZR mask or detection. The
    // space before the removed part can stay, as the trailing spaces in two expected strings show.
    // A UTC word is kept, and the month name is lower-cased as in the month cases.
    ExpectValues(postgres, {
        {"2020-01-02 03:04:05.123456+02", "detect per record", "2020-01-02 03:04:05.123456"},
        {"2020-01-02 03:04:05.1234567 +05:30", "YYYY-MM-DD HH24:MI:SS.US TZR", "2020-01-02 03:04:05.1234567 "},
        {"Thu Jan 02 2020 03:04:05 GMT+0200", "detect per record", "Thu jan 02 2020 03:04:05 "},
        {"2020-01-02T03:04:05-0700", "YYYY-MM-DD\"T\"HH24:MI:SSTZR", "2020-01-02T03:04:05"},
        // No TZR in the format: the text stays.
        {"2020-01-02 03:04:05 UTC", "detect per record", "2020-01-02 03:04:05 UTC"},
    });
    TOracleDateFormatParser oracle(English());
    // Oracle leaves the same offset value untouched.
    ExpectValues(oracle, {{"2020-01-02 03:04:05.123456+02", "detect per record", "2020-01-02 03:04:05.123456+02"}});
}

TEST(DateValues, ExcelSerialNumbers) {
    TOracleDateFormatParser oracle(English());
    // The integer part counts days and the fraction is a part of a day: 43831 is 2020-01-01 and 1
    // is 1899-12-31. 0.75 times 24 hours gives 18:00:00. A value under 1 has no date part, so only
    // the time is written. Under EXCEL TIME a non-number gives 00:00:00.
    ExpectValues(oracle, {
        {"43831", "detect per record", "2020-01-01"},
        {"43831.5", "detect per record", "2020-01-01 12:00:00"},
        {"43831.75", "detect per record", "2020-01-01 18:00:00"},
        {"0.25", "detect per record", "06:00:00"},
        {"1", "detect per record", "1899-12-31"},
        // A column keeps the upper-cased mask of the detected name.
        {"43831", "EXCEL DATE", "2020-01-01"},
        {"43831.5", "EXCEL DATETIME", "2020-01-01 12:00:00"},
        {"0.5", "EXCEL TIME", "12:00:00"},
        {"not a number", "EXCEL TIME", "00:00:00"},
    });
    // Serials too far from zero in either direction raise Exception instead of giving a date.
    EXPECT_THROW(oracle.FormatDateValue("3000000", "EXCEL DATE"), Exception);
    EXPECT_THROW(oracle.FormatDateValue("-700000", "EXCEL DATE"), Exception);

    TOracleDateFormatParser german(German());
    // Under a German locale both the comma and the dot are read as the decimal separator.
    ExpectValues(german, {{"43831,5", "EXCEL DATETIME", "2020-01-01 12:00:00"},
                          {"43831.5", "EXCEL DATETIME", "2020-01-01 12:00:00"}});
}

TEST(DateValues, EmptyStaysEmptyAndOtherValuesPassThrough) {
    TOracleDateFormatParser oracle(English());
    // Values matching no rule come back exactly as given, spaces and empty text included.
    ExpectValues(oracle, {
        {"", "YYYY-MM-DD", ""},
        {"2020-01-02", "YYYY-MM-DD", "2020-01-02"},
        {" 2020-01-02 ", "detect per record", " 2020-01-02 "},
        {"anything", "a mask the user typed", "anything"},
    });
}

TEST(DateValues, OracleSysdateIsTheCurrentTimeInTheColumnMask) {
    TOracleDateFormatParser oracle(English());
    // Each pair is a column mask and the regular expression its sysdate output must match.
    // Fractions are zeros. The AM mask uses 12-hour hours 01 to 12. ISODATE gives "T",
    // milliseconds and an offset. An empty mask or detection gives the default shape.
    const std::pair<const char*, const char*> cases[] = {
        {"YYYY-MM-DD HH24:MI:SS", R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"},
        {"YYYY-MM-DD HH24:MI:SS.FF6", R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.000000$)"},
        {"YYYY-MM-DD HH24:MI:SS.FF3", R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.000$)"},
        {"MM/DD/YYYY HH:MI:SS AM", R"(^\d\d/\d\d/\d{4} (0[1-9]|1[0-2]):\d\d:\d\d [AP]M$)"},
        {"YYYY-MM-DD\"T\"HH24:MI:SS.FF3TZH:TZM", R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.000[+-]\d\d:\d\d$)"},
        {"ISODATE", R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.000[+-]\d\d:\d\d$)"},
        {"", R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"},
        {"detect per record", R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"},
    };
    // Both spellings of the word are tried under every mask; the ^ and $ anchors make the whole
    // output match the shape.
    for (const auto& [mask, shape] : cases)
        for (const char* word : {"sysdate", "SYSDATE"}) {
            const QString value = oracle.FormatDateValue(word, mask);
            EXPECT_TRUE(QRegularExpression(shape).match(value).hasMatch()) << mask << " gave " << value.toStdString();
        }
    TPostgresDateFormatParser postgres(English());
    // The Postgres parser does not treat the word specially and returns it unchanged.
    EXPECT_EQ(postgres.FormatDateValue("sysdate", "YYYY-MM-DD HH24:MI:SS"), "sysdate");
}

TEST(DateMaskFormatter, WritesAMomentInTheShapeOfAMask) {
    // The zone offset is -(5*3600+30*60) = -19800 seconds, which the masks print as -05:30.
    const QDateTime afternoon(QDate(2020, 1, 2), QTime(15, 4, 5, 7), QTimeZone(-(5 * 3600 + 30 * 60)));
    // Midnight under a 12-hour mask prints as 12 AM; an offset of 3600 seconds prints as +01:00.
    const QDateTime midnight(QDate(1999, 12, 31), QTime(0, 0), QTimeZone(3600));
    const std::tuple<QDateTime, const char*, const char*> cases[] = {
        {afternoon, "YYYY-MM-DD HH24:MI:SS", "2020-01-02 15:04:05"},
        {afternoon, "", "2020-01-02 15:04:05"},
        {afternoon, "yyyy-mm-dd hh24:mi:ss.ff3", "2020-01-02 15:04:05.000"},
        {afternoon, "DY MON DD YYYY HH:MI:SS AM \"GMT\"TZH:TZM", "THU JAN 02 2020 03:04:05 PM GMT-05:30"},
        {afternoon, "YY.MM.DD HH12 P.M. TZR", "20.01.02 03 P.M. -05:30"},
        {midnight, "DD/MM/YYYY HH:MI AM TZH:TZM", "31/12/1999 12:00 AM +01:00"},
        {midnight, "YYYY-MM-DD\"T\"HH24:MI:SS.FF", "1999-12-31T00:00:00.000000"},
    };
    // Format takes lower-case masks as well. An empty mask gives the default shape, a quoted "GMT"
    // is copied literally, and a bare FF gives six digits.
    for (const auto& [moment, mask, expected] : cases)
        EXPECT_EQ(TDateMaskFormatter::Format(moment, mask), expected) << mask;
}

TEST(DateTemplates, OracleWrapsWhatTheColumnCannotHold) {
    TOracleDateFormatParser oracle(English());
    // Tails of the wrapped templates: after the value is parsed, to_char writes it as text in the
    // target type's mask, and the outer call reads it back in that same mask.
    const QString toDate = "'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')";
    const QString toTimeStamp = "'),'YYYY-MM-DD HH24:MI:SS.FF6'),'YYYY-MM-DD HH24:MI:SS.FF6')";
    // When the field type holds what the mask carries, the bare mask comes back. Otherwise
    // ParamName is parsed with the mask, written out and re-read in the target type's mask.
    // ISODATE and the Excel names map to fixed masks, and a lower-case name with ffffff becomes
    // FF6.
    const std::tuple<const char*, TFieldType, QString> cases[] = {
        {"YYYY-MM-DD HH24:MI:SS", TFieldType::ftDateTime, "YYYY-MM-DD HH24:MI:SS"},
        {"YYYY-MM-DD HH24:MI:SS.FF6", TFieldType::ftDate, "TO_DATE(to_char(TO_TIMESTAMP(ParamName,'YYYY-MM-DD HH24:MI:SS.FF6" + toDate},
        {"YYYY-MM-DD HH24:MI:SS.FF6", TFieldType::ftTimeStamp, "YYYY-MM-DD HH24:MI:SS.FF6"},
        {"YYYY-MM-DD HH24:MI:SS.FF6", TFieldType::ftTimeStampOffset, "TO_DATE(to_char(TO_TIMESTAMP(ParamName,'YYYY-MM-DD HH24:MI:SS.FF6" + toDate},
        {"YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM", TFieldType::ftDateTime, "TO_DATE(to_char(TO_TIMESTAMP_TZ(ParamName,'YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')"},
        {"YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM", TFieldType::ftTimeStamp, "TO_TIMESTAMP(to_char(TO_TIMESTAMP_TZ(ParamName,'YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM" + toTimeStamp},
        {"YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM", TFieldType::ftTimeStampOffset, "YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM"},
        {"ISODATE", TFieldType::ftTimeStampOffset, "YYYY-MM-DD\"T\"HH24:MI:SS.FF3TZH:TZM"},
        {"EXCEL DATETIME", TFieldType::ftDateTime, "YYYY-MM-DD HH24:MI:SS"},
        {"EXCEL DATE", TFieldType::ftDate, "YYYY-MM-DD"},
        {"EXCEL TIME", TFieldType::ftTime, "HH24:MI:SS"},
        {"yyyy-mm-dd hh24:mi:ss.ffffff", TFieldType::ftTimeStamp, "YYYY-MM-DD HH24:MI:SS.FF6"},
    };
    for (const auto& [mask, kind, expected] : cases)
        EXPECT_EQ(oracle.GetTemplate(mask, kind), expected) << mask << " as " << FieldTypeName(kind).toStdString();
}

TEST(DateTemplates, PostgresGivesBareMasksWithoutZone) {
    TPostgresDateFormatParser postgres(English());
    // Postgres drops TZR together with the space before it and adds no wrapping, whatever the
    // field type.
    const std::pair<const char*, const char*> cases[] = {
        {"YYYY-MM-DD HH24:MI:SS.USTZR", "YYYY-MM-DD HH24:MI:SS.US"},
        {"DD/MON/YYYY:HH24:MI:SS TZR", "DD/MON/YYYY:HH24:MI:SS"},
        {"DY MON DD HH24:MI:SS TZR YYYY", "DY MON DD HH24:MI:SS YYYY"},
        {"ISODATE", "YYYY-MM-DD\"T\"HH24:MI:SS.MS"},
        {"EXCEL DATETIME", "YYYY-MM-DD HH24:MI:SS"},
        {"YYYY-MM-DD", "YYYY-MM-DD"},
    };
    for (const auto& [mask, expected] : cases) {
        EXPECT_EQ(postgres.GetTemplate(mask, TFieldType::ftTimeStamp), expected) << mask;
        EXPECT_EQ(postgres.GetTemplate(mask, TFieldType::ftDate), expected) << mask;
    }
}

TEST(DateColumns, EverySampleValueIsReadAndTheFormatMostShareDecides) {
    TOracleDateFormatParser oracle(English());
    const TSampleRows dates = {{"1", "2020-01-02"}, {"2", "2020-01-03"}};
    // DetectColumnFormat returns the database mask, while DetectSampleFormat returns the
    // lower-case format name for the same column.
    EXPECT_EQ(oracle.DetectColumnFormat(dates, 1), "YYYY-MM-DD");
    EXPECT_EQ(oracle.DetectSampleFormat(dates, 1), "yyyy-mm-dd");
    const TSampleRows spreadsheet = {{"43831"}, {"43832"}};
    EXPECT_EQ(oracle.DetectColumnFormat(spreadsheet, 0), "EXCEL DATE");
    // The detected EXCEL DATE mask can be passed straight back to FormatDateValue.
    EXPECT_EQ(oracle.FormatDateValue("43832", oracle.DetectColumnFormat(spreadsheet, 0)), "2020-01-02");

    // Each case lists the values of one column and the mask both detection paths must reach. Empty
    // values, infinities and text not read as a date are skipped, and the format most values share
    // wins, with a tie going to the earlier value.
    const struct {
        const char* Name;
        QStringList Values;
        const char* Mask;
    } cases[] = {
        // One odd value at the end no longer decides for the whole column.
        {"odd last value", {"2024-01-31 13:45:07.000000", "2024-02-01 00:00:00.000000", "n/a", "junk"},
         "YYYY-MM-DD HH24:MI:SS.FF6"},
        {"infinities and empties skipped", {"2024-01-31", "", "infinity", "-infinity", "N/A"}, "YYYY-MM-DD"},
        {"the format most values share", {"02.01.2020", "2020-01-02", "2020-01-03"}, "YYYY-MM-DD"},
        {"a tie goes to the earlier value", {"2020-01-02", "02.01.2020", ""}, "YYYY-MM-DD"},
        // BC dates keep their era: the mask reads BC and AD.
        {"BC date", {"2024-01-31", "0044-03-15 BC"}, "YYYY-MM-DD BC"},
        {"BC time stamp", {"0044-03-15 12:00:00.500000 BC"}, "YYYY-MM-DD HH24:MI:SS.FF6 BC"},
        // Local mean time offsets have seconds, which the detector reads as minutes.
        {"offset with seconds", {"1850-06-01 07:34:08.500000-03:30:52", "2024-01-31 13:45:07.000000+01:00"},
         "YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM"},
        {"offset with seconds, BC",
         {"0044-03-15 08:29:08.000000-03:30:52 BC", "2024-01-31 13:45:07.000000+01:00", "infinity"},
         "YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM BC"},
        // PostgreSQL's time of day and time with time zone.
        {"time of day", {"13:45:00.000000", "00:00:00.123456"}, "HH24:MI:SS.FF6"},
        {"time with zone", {"13:45:07.000000+02:00"}, "HH24:MI:SS.FF6TZH:TZM"},
    };
    for (const auto& c : cases) {
        TSampleRows sample;
        // Each value becomes a one-column row, so column 0 is the only column read.
        for (const QString& v : c.Values) sample.append(QStringList{v});
        EXPECT_EQ(oracle.DetectColumnFormat(sample, 0), c.Mask) << c.Name;
        // ToDBFormat maps the detected name back to a mask, so both detection paths have to give
        // the same result.
        EXPECT_EQ(oracle.ToDBFormat(oracle.DetectSampleFormat(sample, 0)), c.Mask) << c.Name;
    }
}

// Values of an era mask carry the era to the mask's end; their templates keep it when a value
// passes through a text on its way into a DATE or TIMESTAMP.
TEST(DateColumns, EraMasksKeepTheEraOfEveryValue) {
    TOracleDateFormatParser oracle(English());
    EXPECT_EQ(oracle.FormatDateValue("0044-03-15 BC", "YYYY-MM-DD BC"), "0044-03-15 BC");
    // Under an era mask an unmarked value gets " AD" appended; without the era the value is left
    // as it is.
    EXPECT_EQ(oracle.FormatDateValue("2024-01-31", "YYYY-MM-DD BC"), "2024-01-31 AD");
    EXPECT_EQ(oracle.FormatDateValue("2024-01-31", "YYYY-MM-DD"), "2024-01-31");
    // The current time under an era mask is today, AD.
    const QString now = oracle.FormatDateValue("sysdate", "YYYY-MM-DD BC");
    // Ten date characters plus " AD" make 13, and the leading digit shows the date came first.
    EXPECT_TRUE(now.endsWith(" AD") && now.size() == 13 && now.front().isDigit()) << now.toStdString();
    // The era is kept in the mask of each step of the wrapped template, so BC values survive the
    // detour through text.
    EXPECT_EQ(oracle.GetTemplate("YYYY-MM-DD HH24:MI:SS.FF6 BC", TFieldType::ftDateTime),
              "TO_DATE(to_char(TO_TIMESTAMP(ParamName,'YYYY-MM-DD HH24:MI:SS.FF6 BC'),'YYYY-MM-DD HH24:MI:SS BC'),"
              "'YYYY-MM-DD HH24:MI:SS BC')");
    EXPECT_EQ(oracle.GetTemplate("YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM BC", TFieldType::ftTimeStamp),
              "TO_TIMESTAMP(to_char(TO_TIMESTAMP_TZ(ParamName,'YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM BC'),"
              "'YYYY-MM-DD HH24:MI:SS.FF6 BC'),'YYYY-MM-DD HH24:MI:SS.FF6 BC')");
    EXPECT_EQ(oracle.GetTemplate("YYYY-MM-DD BC", TFieldType::ftDateTime), "YYYY-MM-DD BC");
}

// Oracle's TZH:TZM has no seconds. A column that keeps the zone gets the same instant under an
// offset of whole minutes; one that drops it keeps the wall-clock time.
TEST(DateColumns, OffsetsWithSecondsBecomeWholeMinutes) {
    const struct {
        const char* Value;
        bool KeepInstant;
        const char* Expected;
    } cases[] = {
        {"1850-06-01 07:34:08.500000-03:30:52", true, "1850-06-01 07:35:00.500000-03:30"},
        {"1850-06-01 07:34:08.500000-03:30:52", false, "1850-06-01 07:34:08.500000-03:30"},
        {"1850-06-01 23:59:30.000000+00:53:28", true, "1850-06-01 23:59:02.000000+00:53"},
        {"1850-12-31 23:59:50.000000-00:25:21", true, "1851-01-01 00:00:11.000000-00:25"},
        {"0044-03-15 08:29:08.000000-03:30:52 BC", true, "0044-03-15 08:30:00.000000-03:30 BC"},
        {"0044-03-15 08:29:08.000000-03:30:52 BC", false, "0044-03-15 08:29:08.000000-03:30 BC"},
        {"2024-01-31 13:45:07.000000+01:00", true, "2024-01-31 13:45:07.000000+01:00"},
        {"13:45:07.000000+02:00", true, "13:45:07.000000+02:00"},
    };
    // Keeping the instant: 07:34:08.5 at -03:30:52 is 11:05:00.5 UTC, which at -03:30 reads
    // 07:35:00.5. Otherwise only the offset seconds are dropped. 23:59:50 at -00:25:21 is 00:25:11
    // UTC on the next day, which at -00:25 reads 00:00:11 on 1851-01-01. Offsets already in whole
    // minutes are unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(TOracleDateFormatParser::WholeMinuteOffset(c.Value, c.KeepInstant), c.Expected) << c.Value;
}

TEST(DateColumns, NothingToDetectGivesTheDefaultMask) {
    TOracleDateFormatParser oracle(English());
    const char* const defaultMask = "YYYY-MM-DD HH24:MI:SS";
    // An empty sample, a column with only empty values, a column index beyond the rows, or values
    // with no date all give the default mask.
    EXPECT_EQ(oracle.DetectColumnFormat({}, 0), defaultMask);
    EXPECT_EQ(oracle.DetectColumnFormat({{"", "x"}, {"", "y"}}, 0), defaultMask);
    EXPECT_EQ(oracle.DetectColumnFormat({{"a", "b"}}, 2), defaultMask);
    EXPECT_EQ(oracle.DetectColumnFormat({{"a", "b"}, {"c", "d"}}, 1), defaultMask);
    // The row too short for column 1 is skipped, and the other row still decides.
    EXPECT_EQ(oracle.DetectColumnFormat({{"a", "2020-01-02"}, {"c"}}, 1), "YYYY-MM-DD");
    // Where the column mask falls back to the default, DetectSampleFormat reports "CANNOT DETECT"
    // instead; when values are present but none is a date, the expected text is "Cannot Detect".
    EXPECT_EQ(oracle.DetectSampleFormat({}, 0), "CANNOT DETECT");
    EXPECT_EQ(oracle.DetectSampleFormat({{"a"}}, 1), "CANNOT DETECT");
    EXPECT_EQ(oracle.DetectSampleFormat({{"a"}, {"infinity"}}, 0), "Cannot Detect");
}

TEST(DateFormatChoices, AutoDetectThenEveryMaskOnce) {
    TOracleDateFormatParser oracle(English());
    // The first choice is "Auto Detect" and the rest are exactly Masks() in order, 87 of them for
    // Oracle.
    const QStringList& choices = oracle.FormatChoices();
    ASSERT_FALSE(choices.isEmpty());
    EXPECT_EQ(choices.first(), "Auto Detect");
    EXPECT_EQ(choices.mid(1), oracle.Masks());
    EXPECT_EQ(oracle.Masks().size(), 87);
    // FormatNameOfMask returns the lower-case name with "ffffff" for FF6, and the mask itself when
    // the name is the mask.
    EXPECT_EQ(oracle.FormatNameOfMask("YYYY-MM-DD HH24:MI:SS.FF6"), "yyyy-mm-dd hh24:mi:ss.ffffff");
    EXPECT_EQ(oracle.FormatNameOfMask("DD-MON-YYYY"), "DD-MON-YYYY");

    // PostgreSQL gives one mask to all fractions up to three digits, the last name winning.
    TPostgresDateFormatParser postgres(English());
    // All Postgres fractions of up to three digits share the MS mask, listed once, and the name
    // registered last is the one returned. The index checks fix that MS comes before the "T"
    // variant and before US.
    const QStringList& masks = postgres.Masks();
    EXPECT_EQ(masks.count("YYYY-MM-DD HH24:MI:SS.MS"), 1);
    EXPECT_EQ(postgres.FormatNameOfMask("YYYY-MM-DD HH24:MI:SS.MS"), "yyyy-mm-dd hh24:mi:ss.fff");
    EXPECT_EQ(postgres.FormatNameOfMask("YYYY-MM-DD HH24:MI:SS.US"), "yyyy-mm-dd hh24:mi:ss.fffffffff");
    EXPECT_LT(masks.indexOf("YYYY-MM-DD HH24:MI:SS.MS"), masks.indexOf("YYYY-MM-DD\"T\"HH24:MI:SS.MS"));
    EXPECT_LT(masks.indexOf("YYYY-MM-DD HH24:MI:SS.MS"), masks.indexOf("YYYY-MM-DD HH24:MI:SS.US"));
}

TEST(DateParserRegistry, EachDatabaseTypeCreatesItsParser) {
    // The factory picks the parser class by database type name; ClassName shows which class was
    // built.
    EXPECT_EQ(TDBConvertObjectFactory::NewDateFormatParser("Oracle")->ClassName(), "TOracleDateFormatParser");
    EXPECT_EQ(TDBConvertObjectFactory::NewDateFormatParser("PostgreSQL")->ClassName(), "TPostgresDateFormatParser");
}

namespace {
// Enabled for the columns whose name starts with "d".
class TNamedDateMatcher : public TDateFormatMatcher {
public:
    using TDateFormatMatcher::TDateFormatMatcher;
    // Turns the matcher on for every column; the base matcher gives an empty result in the test
    // below.
    bool IsEnabled() const override { return true; }
    // Treats a column as a date column only when its name starts with a lower-case "d".
    bool IsDateColumn(const QString& name) const override { return name.startsWith(u'd'); }
};
}  // namespace

TEST(DateFormatMatcher, AsksTheParserOnlyForEnabledDateColumns) {
    TOracleDateFormatParser oracle(English());
    const TSampleRows sample = {{"1", "02.01.2020"}};
    // Only an enabled matcher with a date column name and a parser returns a detected mask; the
    // base matcher, a name like "id" and a null parser all give an empty string.
    EXPECT_EQ(TDateFormatMatcher(&oracle).MatchColumn("day", 1, sample), "");
    EXPECT_EQ(TNamedDateMatcher(&oracle).MatchColumn("day", 1, sample), "DD.MM.YYYY");
    EXPECT_EQ(TNamedDateMatcher(&oracle).MatchColumn("id", 1, sample), "");
    EXPECT_EQ(TNamedDateMatcher(nullptr).MatchColumn("day", 1, sample), "");
}
