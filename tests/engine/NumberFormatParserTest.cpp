/*
 * Checks how TNumberFormatParser detects the number convention of a text and converts the text,
 * under locales that differ only in their decimal separator. DetectNumberFormat picks a
 * TNumberFormat from one sample. ConvertNumber rewrites a text under a format for a kind: "DB"
 * puts the locale's separator in, and any other kind gives the point-decimal SQL form.
 * ExpectConventions runs both steps over tables of cases. The remaining tests pin hex overflow,
 * the kind rule, reuse of one detected format, format names and the default locale.
 */
#include "engine/UNumberFormatParser.h"
#include "platform/UException.h"
#include "engine/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// Only DecimalSeparator is set; every other locale field keeps its default.
TFormatLocale WithDecimalSeparator(const QString& separator) {
    TFormatLocale locale;
    locale.DecimalSeparator = separator;
    return locale;
}

// One row of expectations: the input text, the format detection must return, and the converted
// text for the "SQL" and the "DB" kinds.
struct TNumberCase {
    const char* Text;
    TNumberFormat Format;
    const char* Sql;
    const char* DB;
};

// A single parser serves every case of one separator.
void ExpectConventions(const QString& separator, std::initializer_list<TNumberCase> cases) {
    const TNumberFormatParser parser(WithDecimalSeparator(separator));
    for (const TNumberCase& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        SCOPED_TRACE(std::string("decimal separator '") + separator.toStdString() + "', text " + c.Text);
        // Conversion uses the detected format, not the expected one, so a wrong detection shows up
        // both as a name mismatch and in the converted texts.
        const TNumberFormat format = parser.DetectNumberFormat(text);
        // Formats are compared by name, so a failure prints readable values.
        EXPECT_EQ(NumberFormatName(format), NumberFormatName(c.Format));
        EXPECT_EQ(parser.ConvertNumber(text, format, "SQL"), QString::fromUtf8(c.Sql));
        EXPECT_EQ(parser.ConvertNumber(text, format, "DB"), QString::fromUtf8(c.DB));
    }
}

}  // namespace

TEST(NumberConventions, PointLocale) {
    // Under a point separator, "1,234" and "1,234,567" read as thousands, while "0,125" and "1,5"
    // take the comma as decimal. A trailing minus moves to the front ("12-" gives -12). "FF" is
    // hex 255, but lower-case "ff" stays text. Quotes and blanks around a number are dropped.
    ExpectConventions(".", {
        {"1.234,56", TNumberFormat::nfNethedland, "1234.56", "1234.56"},
        {"1,234", TNumberFormat::nfNormal, "1234", "1234"},
        {"0,125", TNumberFormat::nfNethedland, "0.125", "0.125"},
        {"12-", TNumberFormat::nfNethedland, "-12", "-12"},
        {"1.234,5-", TNumberFormat::nfNethedland, "-1234.5", "-1234.5"},
        {"1,5", TNumberFormat::nfNethedland, "1.5", "1.5"},
        {"1,234,567", TNumberFormat::nfNormal, "1234567", "1234567"},
        {"1234.5", TNumberFormat::nfNormal, "1234.5", "1234.5"},
        {"-17", TNumberFormat::nfNormal, "-17", "-17"},
        {"FF", TNumberFormat::nfHex, "255", "255"},
        {"123", TNumberFormat::nfNormal, "123", "123"},
        {"ff", TNumberFormat::nfNormal, "ff", "ff"},
        {"yes", TNumberFormat::nfBoolean, "1", "1"},
        {"no", TNumberFormat::nfBoolean, "0", "0"},
        {" True ", TNumberFormat::nfBoolean, "1", "1"},
        {"N", TNumberFormat::nfBoolean, "0", "0"},
        {"是", TNumberFormat::nfBoolean, "1", "1"},
        {"否", TNumberFormat::nfBoolean, "0", "0"},
        {"US$12.50", TNumberFormat::nfDollar, "12.50", "12.50"},
        {"$7", TNumberFormat::nfDollar, "7", "7"},
        {"NumberInt(42)", TNumberFormat::nfNumberInt, "42", "42"},
        {"NumberLong(9007199254740993)", TNumberFormat::nfNumberLong, "9007199254740993", "9007199254740993"},
        {"'12'", TNumberFormat::nfNormal, "12", "12"},
        {"\" 12.5 \"", TNumberFormat::nfNormal, "12.5", "12.5"},
    });
}

TEST(NumberConventions, CommaLocale) {
    // Some texts are read differently here: "1,234" is now the decimal 1.234. The SQL form always
    // keeps a point, while the DB form carries the comma, so "1234.5" becomes "1234,5" and
    // "1.234,56" keeps its form.
    ExpectConventions(",", {
        {"1,234", TNumberFormat::nfNethedland, "1.234", "1,234"},
        {"1.234,56", TNumberFormat::nfNethedland, "1234.56", "1.234,56"},
        {"0,125", TNumberFormat::nfNethedland, "0.125", "0,125"},
        {"1234.5", TNumberFormat::nfNormal, "1234.5", "1234,5"},
        {"1,234,567", TNumberFormat::nfNormal, "1234567", "1234567"},
        {"US$12.50", TNumberFormat::nfDollar, "12.50", "12,50"},
        {"NumberLong(2.5)", TNumberFormat::nfNumberLong, "2.5", "2,5"},
    });
}

TEST(NumberConventions, OtherDecimalSeparatorsReplaceThePoint) {
    // The Arabic decimal separator takes the point's place, but only in the DB form.
    ExpectConventions(QStringLiteral("٫"), {
        {"1234.5", TNumberFormat::nfNormal, "1234.5", "1234٫5"},
        {"1.234,56", TNumberFormat::nfNethedland, "1234.56", "1234٫56"},
    });
    // A blank separator leaves the point alone.
    ExpectConventions(" ", {{"1234.5", TNumberFormat::nfNormal, "1234.5", "1234.5"}});
}

// Money texts carry US thousands separators; they must come out as plain numbers.
TEST(NumberConventions, DollarAmountsLoseTheirThousandsSeparators) {
    ExpectConventions(".", {
        {"$1,234.50", TNumberFormat::nfDollar, "1234.50", "1234.50"},
        {"$1,234,567.00", TNumberFormat::nfDollar, "1234567.00", "1234567.00"},
        {" US$1,000 ", TNumberFormat::nfDollar, "1000", "1000"},
    });
}

TEST(NumberConventions, HexValuesKeepEveryDigitAndRejectOverflow) {
    const TNumberFormatParser parser(WithDecimalSeparator("."));
    // Beyond 2^53 a double would change the last digits.
    EXPECT_EQ(parser.ConvertNumber("7FFFFFFFFFFFFFFF", TNumberFormat::nfHex, "SQL"), "9223372036854775807");
    // Sixteen F digits fill 64 bits and come back as the signed value -1; a seventeenth digit no
    // longer fits and throws.
    EXPECT_EQ(parser.ConvertNumber("FFFFFFFFFFFFFFFF", TNumberFormat::nfHex, "SQL"), "-1");
    EXPECT_THROW(parser.ConvertNumber("1FFFFFFFFFFFFFFFF", TNumberFormat::nfHex, "SQL"), Exception);
}

TEST(NumberConventions, AnyKindButDBIsTheSqlLiteral) {
    const TNumberFormatParser parser(WithDecimalSeparator(","));
    // The kind is matched case-sensitively: lower-case "db" and an empty kind both give the SQL
    // form, keeping the point despite the comma locale.
    EXPECT_EQ(parser.ConvertNumber("1234.5", TNumberFormat::nfNormal, "db"), "1234.5");
    EXPECT_EQ(parser.ConvertNumber("1234.5", TNumberFormat::nfNormal, ""), "1234.5");
}

// The convention of a column is detected once; later values follow the first one's rules.
TEST(NumberConventions, LaterValuesFollowTheDetectedConvention) {
    const TNumberFormatParser parser(WithDecimalSeparator("."));
    // The sample makes the format Nethedland, so the point in "1.5" is then a thousands separator
    // and the result is 15.
    const TNumberFormat format = parser.DetectNumberFormat("1.234,56");
    EXPECT_EQ(parser.ConvertNumber("1.5", format, "SQL"), "15");
    EXPECT_EQ(parser.ConvertNumber("7", format, "SQL"), "7");
}

TEST(NumberConventions, FormatNames) {
    // Names match the enumerator spellings exactly.
    EXPECT_EQ(NumberFormatName(TNumberFormat::nfUndefined), "nfUndefined");
    EXPECT_EQ(NumberFormatName(TNumberFormat::nfNethedland), "nfNethedland");
    EXPECT_EQ(NumberFormatName(TNumberFormat::nfNumberLong), "nfNumberLong");
}

TEST(NumberConventions, DefaultLocaleIsTheSystemOne) {
    // A parser built without a locale takes its separator from the system locale.
    EXPECT_EQ(TNumberFormatParser().DecimalSeparator(), QLocale::system().decimalPoint());
}
