/*
 * Checks the SQL text that TSqlCreator builds from a destination structure for Oracle and
 * PostgreSQL, without any server. MakeStruct builds a structure for schema S and table T from
 * column names, kinds and date formats. WriteSql and GetWriteTemplate give a statement whose slots
 * are named parameters of the form :p_<name>_0, and FillLiteral replaces one slot, chosen by
 * column position, with a literal. The tests cover the statement texts per load type, parameter
 * naming, quoting by column kind, NULL handling, number and date checks, and the Oracle rules
 * checker on statements built from sample data.
 */
#include "engine/QStringPrinting.h"
#include "engine/USqlCreator.h"
#include "engine/UTableStruct.h"
#include "platform/UException.h"
#include "support/OracleRules.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// One column for MakeStruct. An empty DateFormat leaves the column without a date-format entry.
struct TColumn {
    QString Name;
    TFieldType Kind;
    QString DateFormat = {};
};

// A destination structure of the given database type, schema S, table T.
std::unique_ptr<TTableStruct> MakeStruct(const QString& dbType, const std::vector<TColumn>& columns,
                                         const QString& loadType = QStringLiteral("Append"), const QString& key = {}) {
    auto s = std::make_unique<TTableStruct>();
    s->SetDBType(dbType);
    s->SchemaName = QStringLiteral("S");
    s->TableName = QStringLiteral("T");
    s->LoadType = loadType;
    s->UpdateKey = key;
    for (const TColumn& c : columns) {
        s->FieldNames << c.Name;
        s->SetFieldType(c.Name, c.Kind);
        if (!c.DateFormat.isEmpty()) s->DateFormats.SetValue(c.Name, c.DateFormat);
    }
    return s;
}

// D carries an explicit YYYY-MM-DD format, so inserts wrap its parameter in to_date for Oracle and
// to_timestamp for PostgreSQL.
const std::vector<TColumn> kIdAndDate = {{"ID", TFieldType::ftInteger}, {"D", TFieldType::ftDateTime, "YYYY-MM-DD"}};
const std::vector<TColumn> kIdAndName = {{"ID", TFieldType::ftInteger}, {"NAME", TFieldType::ftString}};

// Uses a new creator on every call, so nothing from an earlier statement or an earlier parsed
// number carries over.
QString WriteSql(TTableStruct& s) {
    TSqlCreator creator;
    creator.SetTableStruct(s);
    return creator.GetWriteSql();
}

TEST(SqlCreator, InsertTextsOfBothDialects) {
    auto oracle = MakeStruct("Oracle", kIdAndDate);
    // The head ends in CRLF and two spaces before values, and the statement ends in a blank. The
    // tests compare these texts exactly.
    EXPECT_EQ(WriteSql(*oracle), "insert into \"S\".\"T\" (\"ID\",\"D\") \r\n  values (:p_ID_0,to_date(:p_D_0,'YYYY-MM-DD')) ");
    auto postgres = MakeStruct("Postgres", kIdAndDate);
    EXPECT_EQ(WriteSql(*postgres),
              "insert into \"S\".\"T\" (\"ID\",\"D\") \r\n  values (:p_ID_0,to_timestamp(:p_D_0,'YYYY-MM-DD')) ");
    // Every load type other than Update and Upsert inserts; "Replace " is not "Replace".
    for (const char* loadType : {"Append", "Replace", "rePLACE", "Replace ", "Struct Only", ""}) {
        // A key is given here too, and it changes nothing. Each of these load types gives the same
        // insert text.
        auto s = MakeStruct("Postgres", kIdAndName, loadType, "ID");
        EXPECT_TRUE(WriteSql(*s).startsWith("insert into \"S\".\"T\" (\"ID\",\"NAME\") \r\n  values (:p_ID_0,:p_NAME_0) "))
            << loadType;
    }
}

TEST(SqlCreator, DateExpressionsFollowTheColumnsFormatAndKind) {
    // Each case pairs a column kind and date format with the expression that must wrap the
    // column's parameter.
    struct TCase {
        const char* DBType;
        TFieldType Kind;
        const char* Format;
        const char* Expression;
    } cases[] = {
        {"Oracle", TFieldType::ftDateTime, "YYYY-MM-DD HH24:MI:SS", "to_date(:p_D_0,'YYYY-MM-DD HH24:MI:SS')"},
        {"Oracle", TFieldType::ftTimeStamp, "YYYY-MM-DD HH24:MI:SS.FF6", "to_timestamp(:p_D_0,'YYYY-MM-DD HH24:MI:SS.FF6')"},
        {"Oracle", TFieldType::ftDateTime, "YYYY-MM-DD HH24:MI:SS.FF6",
         "TO_DATE(to_char(TO_TIMESTAMP(:p_D_0,'YYYY-MM-DD HH24:MI:SS.FF6'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')"},
        // No format, or none detected: the mask of the column's kind, never the session's NLS format.
        {"Oracle", TFieldType::ftDateTime, "Auto Detect",
         "TO_DATE(to_char(TO_TIMESTAMP(:p_D_0,'YYYY-MM-DD HH24:MI:SS.FF6'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')"},
        {"Oracle", TFieldType::ftDateTime, "",
         "TO_DATE(to_char(TO_TIMESTAMP(:p_D_0,'YYYY-MM-DD HH24:MI:SS.FF6'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')"},
        {"Oracle", TFieldType::ftTimeStampOffset, "", "to_timestamp_tz(:p_D_0,'YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM')"},
        {"Postgres", TFieldType::ftDate, "DD.MM.YYYY", "to_timestamp(:p_D_0,'DD.MM.YYYY')"},
    };
    // Each case builds a one-column structure D. A DateTime column whose mask has fractional
    // seconds, or that has Auto Detect or no format, goes through TO_TIMESTAMP and back to a DATE
    // mask, because Oracle's TO_DATE reads no fractional seconds. PostgreSQL uses to_timestamp
    // even for a date column.
    for (const TCase& c : cases) {
        auto s = MakeStruct(c.DBType, {{"D", c.Kind, c.Format}});
        EXPECT_EQ(WriteSql(*s), QStringLiteral("insert into \"S\".\"T\" (\"D\") \r\n  values (") + c.Expression + ") ")
            << c.DBType << " " << c.Format;
    }
}

TEST(SqlCreator, UpdateAndUpsertTexts) {
    auto oracleUpdate = MakeStruct("Oracle", kIdAndName, "Update", "id");
    // The key is given as "id" and still finds column ID. Every non-key column goes into SET, and
    // the key goes into the WHERE clause.
    EXPECT_EQ(WriteSql(*oracleUpdate), "update \"S\".\"T\" set \"NAME\"=:p_NAME_0\r\nwhere \"ID\"=:p_ID_0 ");

    auto merge = MakeStruct("Oracle", kIdAndDate, "Upsert", "ID");
    // Oracle's Upsert is a MERGE over dual. The date parameter keeps its to_date wrapping in both
    // the update branch and the insert branch.
    EXPECT_EQ(WriteSql(*merge),
              "MERGE INTO \"S\".\"T\" USING dual ON (\"ID\"=:p_ID_0)\r\n"
              "WHEN MATCHED THEN UPDATE SET \"D\"=to_date(:p_D_0,'YYYY-MM-DD')\r\n"
              "WHEN NOT MATCHED THEN INSERT (\"ID\",\"D\")\r\n"
              "VALUES (:p_ID_0,to_date(:p_D_0,'YYYY-MM-DD'))");

    auto upsert = MakeStruct("Postgres", kIdAndName, "UPSERT", "ID");
    // PostgreSQL's Upsert is a writable CTE. The UPDATE returns the rows it changed, and the
    // INSERT runs only when it returned none. "UPSERT" in capitals selects it as well.
    EXPECT_EQ(WriteSql(*upsert),
              "WITH upsert AS (UPDATE \"S\".\"T\" SET \"NAME\"=:p_NAME_0 WHERE \"ID\"=:p_ID_0 RETURNING *)\r\n"
              "INSERT INTO \"S\".\"T\" (\"ID\",\"NAME\") SELECT :p_ID_0,:p_NAME_0 WHERE NOT EXISTS (SELECT * FROM upsert)");
}

// An Update or Upsert that cannot name its row is refused before any statement exists:
// never an UPDATE without a WHERE clause.
TEST(SqlCreator, UnusableUpdateKeysAreRefused) {
    struct TCase {
        const char* LoadType;
        const char* Key;
        std::vector<TColumn> Columns;
    } cases[] = {
        {"Update", "ID,NAME", kIdAndName}, {"Update", "", kIdAndName},      {"Update", "MISSING", kIdAndName},
        {"Update", "ID", {{"ID", TFieldType::ftInteger}}},                  {"Upsert", "MISSING", kIdAndName},
        {"Upsert", "", kIdAndName},       {"Upsert", "ID", {{"ID", TFieldType::ftInteger}}},
    };
    // The refused keys are two columns named together, an empty name, an unknown name, and a key
    // that leaves no other column to set. Each one throws for both dialects.
    for (const TCase& c : cases)
        for (const char* dbType : {"Oracle", "Postgres"}) {
            auto s = MakeStruct(dbType, c.Columns, c.LoadType, c.Key);
            EXPECT_THROW(WriteSql(*s), Exception) << dbType << " " << c.LoadType << " key " << c.Key;
        }
}

TEST(SqlCreator, ParameterNames) {
    auto s = MakeStruct("Oracle", {{"Order Date/Time", TFieldType::ftString},
                                   {"A", TFieldType::ftString},
                                   {"A.", TFieldType::ftString},
                                   {"a", TFieldType::ftString},
                                   {QString(40, u'x'), TFieldType::ftString},
                                   {QString(40, u'x') + "y", TFieldType::ftString},
                                   {"it's-a:b", TFieldType::ftString}});
    TSqlCreator creator;
    creator.SetTableStruct(*s);
    creator.PrepareSql();
    // Every name here stays within 30 characters. 40 x's give p_ plus 26 x's plus _0, which is 30.
    // The 41-character name gets _001 with 24 x's, again 30. "a" differs from "A" only in case and
    // gets _001, and the quote, hyphen, colon and dot become underscores.
    EXPECT_EQ(creator.ParamNames(),
              (QStringList{"p_Order_Date_0", "p_A_0", "p_A__0", "p_a_0_001", "p_" + QString(26, u'x') + "_0",
                           "p_" + QString(24, u'x') + "_001", "p_it_s_a_b_0"}));
}

// Slots are filled by position: a parameter name that begins like another, and a value that
// looks like a marker, stay what they are.
TEST(SqlCreator, LiteralsGoIntoTheirOwnSlots) {
    auto s = MakeStruct("Postgres", {{"A", TFieldType::ftString}, {"a", TFieldType::ftString}, {"B", TFieldType::ftString}});
    TSqlCreator creator;
    TSqlTemplate statement;
    creator.SetTableStruct(*s);
    statement = creator.GetWriteTemplate();
    // Ignoring case, column 1's marker :p_a_0_001 begins with column 0's :p_A_0. Slots are chosen
    // by position, so each value still lands in its own column.
    ASSERT_EQ(creator.GetParamName(1), "p_a_0_001");
    creator.FillLiteral(statement, 1, "second");
    // Column 0's value spells out the other slots' markers. It is filled after slot 1 and still
    // becomes one quoted text, and slots 1 and 2 keep their own values.
    creator.FillLiteral(statement, 0, ":p_a_0_001 and :p_B_0");
    creator.FillLiteral(statement, 2, "third");
    EXPECT_EQ(statement.Text(), "insert into \"S\".\"T\" (\"A\",\"a\",\"B\") \r\n  values (':p_a_0_001 and :p_B_0','second','third') ");
    // A record filled again replaces what the last one put in.
    creator.FillLiteral(statement, 0, "again");
    EXPECT_TRUE(statement.Text().contains("values ('again','second','third')"));
}

TEST(SqlCreator, FillLiteralByColumnClass) {
    // Each case fills the only column of a fresh insert and checks what its values list becomes.
    struct TCase {
        const char* DBType;
        TColumn Column;
        const char* Value;
        const char* Values;  // what the row's values part becomes
    } cases[] = {
        {"Oracle", {"N", TFieldType::ftString}, "O'Brien", "'O''Brien'"},
        {"Oracle", {"N", TFieldType::ftString}, "'&x", "'''&x'"},
        {"Oracle", {"N", TFieldType::ftString}, "null", "'null'"},
        {"Postgres", {"N", TFieldType::ftString}, "NULL", "'NULL'"},
        {"Oracle", {"N", TFieldType::ftString}, "", "''"},
        {"Oracle", {"N", TFieldType::ftString}, "a\r\nb", "'a\r\nb'"},
        {"Oracle", {"N", TFieldType::ftString}, "x'); drop table t; --", "'x''); drop table t; --'"},
        {"Oracle", {"N", TFieldType::ftInteger}, "(12)", "12"},
        {"Postgres", {"N", TFieldType::ftFloat}, "NaN", "'NaN'"},
        {"Postgres", {"N", TFieldType::ftFloat}, "-Infinity", "'-Infinity'"},
        {"Oracle", {"N", TFieldType::ftFloat}, "", "null"},
        {"Oracle", {"N", TFieldType::ftFloat}, " -1234.5 ", "-1234.5"},
        {"Oracle", {"N", TFieldType::ftFloat}, "1.234,5", "1234.5"},
        {"Oracle", {"N", TFieldType::ftLargeint}, "9007199254740993", "9007199254740993"},
        {"Oracle", {"N", TFieldType::ftString}, "a'&b'&c", "'a''&b''&c'"},
        {"Oracle", {"N", TFieldType::ftBoolean}, "1", "1"},
        {"Oracle", {"N", TFieldType::ftBoolean}, " TRUE ", "1"},
        {"Oracle", {"N", TFieldType::ftBoolean}, "False", "0"},
        // A backslash goes into an escape-string literal, read the same whatever
        // standard_conforming_strings is; Oracle has no escapes in literals.
        {"Postgres", {"N", TFieldType::ftString}, "O'Brien", "'O''Brien'"},
        {"Postgres", {"N", TFieldType::ftString}, "a\\b", "E'a\\\\b'"},
        {"Postgres", {"N", TFieldType::ftString}, "\\', $q$INJECTED:$q$ || current_user) --",
         "E'\\\\'', $q$INJECTED:$q$ || current_user) --'"},
        {"Oracle", {"N", TFieldType::ftString}, "a\\b", "'a\\b'"},
        {"Postgres", {"N", TFieldType::ftBoolean}, "tRuE", "True"},
        {"Postgres", {"N", TFieldType::ftBoolean}, "FALSE", "False"},
        {"Postgres", {"N", TFieldType::ftBoolean}, "1", "True"},
        {"Postgres", {"N", TFieldType::ftBoolean}, "", "null"},
        {"Oracle", {"D", TFieldType::ftDateTime, "YYYY-MM-DD"}, " ", "null"},
        {"Oracle", {"D", TFieldType::ftDateTime, "YYYY-MM-DD"}, "1899-12-31", "to_date('1899-12-31','YYYY-MM-DD')"},
        {"Oracle", {"D", TFieldType::ftDateTime, "YYYY-MM-DD"}, "SYSDATE", "sysdate"},
        {"Oracle", {"D", TFieldType::ftDateTime, "YYYY-MM-DD"}, "2020-01-02", "to_date('2020-01-02','YYYY-MM-DD')"},
        {"Postgres", {"D", TFieldType::ftDateTime, "YYYY-MM-DD"}, "", "null"},
    };
    // Texts are quoted with doubled single quotes and otherwise kept as given, including "null",
    // ampersands and line breaks. PostgreSQL puts a text with a backslash into an E'' literal with
    // the backslash doubled. Floats accept "1.234,5" as 1234.5, and an empty float is null.
    // Booleans become 1 and 0 for Oracle and True and False for PostgreSQL. A blank date is null,
    // and SYSDATE becomes sysdate.
    for (const TCase& c : cases) {
        auto s = MakeStruct(c.DBType, {c.Column});
        TSqlCreator creator;
        creator.SetTableStruct(*s);
        TSqlTemplate statement = creator.GetWriteTemplate();
        creator.FillLiteral(statement, 0, c.Value);
        EXPECT_TRUE(statement.Text().endsWith(QStringLiteral("values (") + c.Values + ") "))
            << c.DBType << " " << c.Value << " gave " << statement.Text().toStdString();
    }
}

TEST(SqlCreator, NullsAndNullIfTextsGiveNull) {
    auto s = MakeStruct("Postgres", {{"N", TFieldType::ftString}, {"D", TFieldType::ftDateTime, "YYYY-MM-DD"}});
    // The NullIf text "none" also matches "NONE", so the comparison ignores case.
    s->NullIfValues.SetValue("N", "none");
    TSqlCreator creator;
    creator.SetTableStruct(*s);
    TSqlTemplate statement = creator.GetWriteTemplate();
    creator.FillLiteral(statement, 0, "NONE");
    // The null flag wins over the value: a valid date with the flag set still becomes null.
    creator.FillLiteral(statement, 1, "2020-01-02", true);
    EXPECT_TRUE(statement.Text().endsWith("values (null,null) "));
    creator.FillLiteral(statement, 0, "", true);
    EXPECT_TRUE(statement.Text().endsWith("values (null,null) "));
    // Without the flag, an empty text in a string column is '' rather than NULL, and D keeps its
    // null from before.
    creator.FillLiteral(statement, 0, "", false);
    EXPECT_TRUE(statement.Text().endsWith("values ('',null) "));
}

// Numbers go into statement text only when they are numbers.
TEST(SqlCreator, NumberColumnsRefuseTextThatIsNoNumber) {
    auto s = MakeStruct("Postgres", {{"N", TFieldType::ftInteger}});
    // Texts that mix a number with SQL, or hold no number at all, throw instead of going unquoted
    // into an integer slot.
    for (const char* value : {"1); delete from t; --", "1 or 1=1", "abc"}) {
        TSqlCreator creator;
        creator.SetTableStruct(*s);
        TSqlTemplate statement = creator.GetWriteTemplate();
        EXPECT_THROW(creator.FillLiteral(statement, 0, value), Exception) << value;
    }
}

TEST(SqlCreator, TheFirstNumberOfAColumnFixesItsFormat) {
    auto s = MakeStruct("Postgres", {{"N", TFieldType::ftFloat}});
    TSqlCreator creator;
    creator.SetTableStruct(*s);
    creator.PrepareSql();
    // The first value "2,5" fixes the comma as the decimal sign, so "1,5" then reads 1.5.
    EXPECT_EQ(creator.ParseNumber(0, "2,5", "SQL"), "2.5");
    EXPECT_EQ(creator.ParseNumber(0, "1,5", "SQL"), "1.5");
    creator.PrepareSql();
    EXPECT_EQ(creator.ParseNumber(0, "2.5", "SQL"), "2.5");
    // After PrepareSql starts over, "2.5" fixes the point as the decimal sign. The comma in "1,5"
    // is then a group separator, which gives 15.
    EXPECT_EQ(creator.ParseNumber(0, "1,5", "SQL"), "15");
}

TEST(SqlCreator, MultiRowInsertIsBuiltFromItsParts) {
    auto s = MakeStruct("Postgres", kIdAndName);
    s->TableName = "keyvalues";
    // With no schema, the table name is quoted on its own.
    s->SchemaName.clear();
    TSqlCreator creator;
    creator.SetTableStruct(*s);
    creator.PrepareSql();
    // The head stops at values, without a parenthesis. Each row comes from GetRowValuesTemplate as
    // a bare comma-separated list.
    EXPECT_EQ(creator.GetInsertHead(), "insert into \"keyvalues\" (\"ID\",\"NAME\") \r\n  values");
    TSqlTemplate row = creator.GetRowValuesTemplate();
    creator.FillLiteral(row, 0, "1");
    // A value that looks like part of the statement is quoted like any other text.
    creator.FillLiteral(row, 1, "values (");
    EXPECT_EQ(row.Text(), "1,'values ('");
    EXPECT_EQ(creator.GetTruncateSql(), "truncate table \"keyvalues\"");
    // These are Replace's two ways to empty the table; PostgresWriterTest shows DELETE being used
    // where TRUNCATE is refused.
    EXPECT_EQ(creator.GetDeleteSql(), "delete from \"keyvalues\"");
}

TEST(SqlCreator, OnlyAnEmptyDateTextIsNull) {
    // Empty and blank texts are null dates. Placeholders, zero dates and the dates 1899-12-31 and
    // 1900-01-01 are not, so those dates are stored as they read.
    for (const char* v : {"", " "}) EXPECT_TRUE(TSqlCreator::IsNullDate(v)) << v;
    for (const char* v : {"-", "--", "NULL", "n/a", "1899-12-31", "1899-12-31 00:00:00", "1900-01-01",
                          "1900-01-01 00:00:00", "0000-00-00 00:00:00.0", "1900-01-02", "0"})
        EXPECT_FALSE(TSqlCreator::IsNullDate(v)) << v;
}

}  // namespace

// Floating-point columns keep NaN and the infinities and take values past NUMBER's range;
// NUMBER columns refuse a value they would round (more than 38 significant digits).
TEST(SqlCreator, OracleFloatingPointAndNumberLiterals) {
    auto s = MakeStruct("Oracle", {{"F", TFieldType::ftBCD}, {"R", TFieldType::ftBCD}, {"N", TFieldType::ftBCD}});
    // The Oracle column types decide the literal, not the shared BCD kind. binary_double and
    // BINARY_FLOAT get their own NaN and infinity constants, number does not, and the type names
    // match in any case.
    s->FieldDBTypes.SetValue("F", "binary_double");
    s->FieldDBTypes.SetValue("R", "BINARY_FLOAT");
    s->FieldDBTypes.SetValue("N", "number");
    TSqlCreator creator;
    creator.SetTableStruct(*s);
    creator.PrepareSql();
    // A binary_double value written with an exponent gets the d suffix, while plain 1.5 does not.
    // number takes 38 digits as they are, and accepts a 1 with 42 zeros after the point, so those
    // trailing zeros are not counted as significant.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "NaN", "BINARY_DOUBLE_NAN"},
        {0, "Infinity", "BINARY_DOUBLE_INFINITY"},
        {0, "-Infinity", "-BINARY_DOUBLE_INFINITY"},
        {0, "1e+308", "1e+308d"},
        {0, "1.5", "1.5"},
        {0, "1.5e-200", "1.5e-200d"},
        {1, "NaN", "BINARY_FLOAT_NAN"},
        {1, "-Infinity", "-BINARY_FLOAT_INFINITY"},
        {2, "12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
        {2, "1.000000000000000000000000000000000000000000", "1.000000000000000000000000000000000000000000"},
    };
    for (const auto& [column, value, literal] : cases) {
        EXPECT_EQ(creator.LiteralText(creator.Literal(column, value, false)), literal) << value;
        // FloatSpecialText is non-empty only for the NaN and infinity spellings on the two binary
        // columns. A value with a point or an exponent, and any value for column N, gives an empty
        // text.
        EXPECT_EQ(creator.FloatSpecialText(column, value).isEmpty(), column == 2 || QString(value).contains(u'.') ||
                                                                         QString(value).contains(u'e'))
            << value;
    }
    try {
        // 39 digits in the number column throw, with a message that names column N.
        creator.Literal(2, "123456789012345678901234567890123456789", false);
        ADD_FAILURE() << "39 significant digits were taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("of column N has more than 38 significant digits")) << e.what();
    }
    // The zeros after the point do not count, so the 39 digits that follow are refused for column
    // N. The binary_double column accepts the same 39 digits.
    EXPECT_THROW(creator.CheckNumberDigits(2, u"-0.000123456789012345678901234567890123456789"), Exception);
    EXPECT_NO_THROW(creator.CheckNumberDigits(0, u"123456789012345678901234567890123456789"));
}

// Oracle stores '' as NULL: an empty text for a NOT NULL column fails its row with that reason.
TEST(SqlCreator, OracleEmptyTextForANotNullColumnIsARowError) {
    auto s = MakeStruct("Oracle", kIdAndName);
    s->NotNullColumns = QStringList{"NAME"};
    TSqlCreator creator;
    creator.SetTableStruct(*s);
    creator.PrepareSql();
    EXPECT_EQ(creator.LiteralText(creator.Literal(1, "x", false)), "'x'");
    EXPECT_EQ(creator.LiteralText(creator.Literal(1, "", true)), "null");  // a NULL stays for the server to refuse
    // An empty text without the null flag throws for the NOT NULL column. Column 0 takes an empty
    // text as null.
    EXPECT_THROW(creator.Literal(1, "", false), Exception);
    EXPECT_EQ(creator.LiteralText(creator.Literal(0, "", false)), "null");  // a column that takes NULL
    auto postgres = MakeStruct("Postgres", kIdAndName);
    postgres->NotNullColumns = QStringList{"NAME"};
    TSqlCreator pg;
    pg.SetTableStruct(*postgres);
    pg.PrepareSql();
    // PostgreSQL keeps '' apart from NULL, so the same column and value give an empty literal
    // there.
    EXPECT_EQ(pg.LiteralText(pg.Literal(1, "", false)), "''");
}

// Oracle's dates run from 4712 BC to 9999 AD and know no infinity: such values are row errors
// on every path, never texts the server would refuse or read as another date.
TEST(SqlCreator, DatesOracleCannotHoldAreRowErrors) {
    for (const char* dbType : {"Oracle", "Postgres"}) {
        auto s = MakeStruct(dbType, {{"D", TFieldType::ftDateTime, "YYYY-MM-DD"}});
        TSqlCreator creator;
        creator.SetTableStruct(*s);
        TSqlTemplate statement = creator.GetWriteTemplate();
        const bool oracle = QLatin1String(dbType) == QLatin1String("Oracle");
        // For Oracle, infinity, years past 9999 or before 4712 BC, and 24:00:00 throw on both the
        // literal path and FormatDateValue. PostgreSQL accepts the same texts.
        for (const char* value : {"infinity", "-infinity", "10000-01-01", "5000-01-01 BC", "24:00:00.000000"}) {
            if (oracle) {
                EXPECT_THROW(creator.FillLiteral(statement, 0, value), Exception) << value;
                EXPECT_THROW(creator.FormatDateValue("D", value), Exception) << value;
            } else {
                EXPECT_NO_THROW(creator.FillLiteral(statement, 0, value)) << dbType << " " << value;
            }
        }
        // 9999-12-31, 4712-01-01 BC, 1899-12-31, a time just before midnight and 2400-01-01 are
        // accepted by both dialects.
        for (const char* value : {"9999-12-31", "4712-01-01 BC", "1899-12-31", "23:59:59.999999", "2400-01-01"})
            EXPECT_NO_THROW(creator.FillLiteral(statement, 0, value)) << dbType << " " << value;
    }
}

// PostgreSQL's own date and time texts, the format detected from the whole sample as a load
// script does: every value is written with a mask Oracle reads it by, to the end (BC dates
// keep their era, local-mean-time offsets lose their seconds, times of day read as times).
TEST(SqlCreator, PostgresDateTextsGetMasksOracleReadsThemBy) {
    const struct {
        const char* Name;
        TFieldType Kind;
        QStringList Values;
    } columns[] = {
        {"D", TFieldType::ftDateTime, {"2024-01-31", "0044-03-15 BC", "1850-06-01", "infinity"}},
        {"TS", TFieldType::ftTimeStamp,
         {"2024-01-31 13:45:07.000000", "0044-03-15 12:00:00.500000 BC", "1850-06-01 07:34:08.500000", ""}},
        {"TSTZ", TFieldType::ftTimeStampOffset,
         {"2024-01-31 13:45:07.000000+01:00", "0044-03-15 08:29:08.000000-03:30:52 BC",
          "1850-06-01 07:34:08.500000-03:30:52", "2024-03-10 01:59:59.999999-05:00"}},
        {"TSTZ_AS_DATE", TFieldType::ftDateTime,
         {"2024-01-31 13:45:07.000000+01:00", "1850-06-01 07:34:08.500000-03:30:52", "", ""}},
        {"T", TFieldType::ftDateTime, {"13:45:00.000000", "00:00:00.123456", "23:59:59.999999", ""}},
        {"T_AS_TIMESTAMP", TFieldType::ftTimeStamp, {"13:45:00.000000", "", "", ""}},
    };
    std::vector<TColumn> definition;
    for (const auto& c : columns) definition.push_back({c.Name, c.Kind});
    auto s = MakeStruct("Oracle", definition);
    // Four sample rows. Each column's values are appended row by row, so sample[row][column]
    // follows the definition order.
    TSampleRows sample(4);
    for (const auto& c : columns)
        for (int row = 0; row < 4; ++row) sample[row] << c.Values[row];
    // Sets DateFormats from the sample; the creator reads these formats.
    s->ReadSourceSampleForToFile(sample);
    TSqlCreator creator;
    creator.SetTableStruct(*s);
    // Only the columns that received a format are treated as date columns.
    creator.SetDateColumns(s->DateFormats.Names());
    const TSqlTemplate statement = creator.GetWriteTemplate();
    oraclerules::TChecker rules;
    for (int row = 0; row < 4; ++row) {
        // Each row fills its own copy of the template, so slots from one row never show in the
        // next.
        TSqlTemplate filled = statement;
        bool written = true;
        for (int column = 0; column < int(std::size(columns)); ++column) {
            const QString& value = sample[row][column];
            try {
                // An empty sample value is passed with the null flag set.
                creator.FillLiteral(filled, column, value, value.isEmpty());
            } catch (const Exception& e) {
                // Only what Oracle cannot hold is refused.
                EXPECT_EQ(value, "infinity") << e.Message().toStdString();
                written = false;
            }
        }
        if (!written) continue;
        // Every statement that was written must pass the Oracle rules checker.
        const QStringList violations = rules.CheckStatement(filled.Text());
        EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString() << "\n" << filled.Text().toStdString();
        oraclerules::KeepForParse({filled.Text()});
    }
    // The BC value in the sample adds BC to the mask. The infinity in D is refused at fill time
    // and does not change the detected mask.
    EXPECT_EQ(s->DateFormats.Value("D"), "YYYY-MM-DD BC");
    EXPECT_EQ(s->DateFormats.Value("TSTZ"), "YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM BC");
    // Times of day get a mask with time only.
    EXPECT_EQ(s->DateFormats.Value("T"), "HH24:MI:SS.FF6");
    // The zone column keeps the instant; the date column the wall-clock time.
    TSqlTemplate lmt = statement;
    creator.FillLiteral(lmt, 2, "1850-06-01 07:34:08.500000-03:30:52");
    creator.FillLiteral(lmt, 3, "1850-06-01 07:34:08.500000-03:30:52");
    // Oracle cannot hold the -03:30:52 offset, so the zone column cuts it to -03:30 and moves the
    // clock 52 seconds forward. 07:34:08.5 becomes 07:35:00.5, the same instant, and AD is added
    // by the BC-aware mask.
    EXPECT_TRUE(lmt.Text().contains("'1850-06-01 07:35:00.500000-03:30 AD'")) << lmt.Text().toStdString();
    // The date column keeps the wall-clock time 07:34:08.5 and only drops the seconds from the
    // offset.
    EXPECT_TRUE(lmt.Text().contains("'1850-06-01 07:34:08.500000-03:30'")) << lmt.Text().toStdString();
    // The same for values bound on the live path.
    EXPECT_EQ(creator.FormatDateValue("TSTZ", "1850-06-01 07:34:08.500000-03:30:52"), "1850-06-01 07:35:00.500000-03:30 AD");
    EXPECT_EQ(creator.FormatDateValue("TSTZ_AS_DATE", "1850-06-01 07:34:08.500000-03:30:52"), "1850-06-01 07:34:08.500000-03:30");
}
