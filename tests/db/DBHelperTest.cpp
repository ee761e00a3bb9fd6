/*
 * Tests the SQL helpers chosen by database type. The factory maps a type name to a PostgreSQL or
 * Oracle helper, whose methods quote identifiers and strings, build upsert and row-limited
 * statements, and name date and number conversions. Free functions that build parameter names,
 * format times and group field types are checked at the end.
 */
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "platform/UException.h"

#include <gtest/gtest.h>

namespace {
// Each call builds a fresh helper, owned by the caller through the unique_ptr.
std::unique_ptr<TDBHelper> Helper(const char* type) { return TDBObjectFactory::NewDBHelper(type); }
}  // namespace

TEST(DBHelper, FactoryGivesTheHelperOfEachType) {
    // Type names match regardless of case and of extra text after the name, as "postgresql 12"
    // shows.
    EXPECT_EQ(Helper("PostgreSQL")->ClassName(), "TPostgresDBHelper");
    EXPECT_EQ(Helper("postgresql 12")->ClassName(), "TPostgresDBHelper");
    EXPECT_EQ(Helper("Oracle")->ClassName(), "TOracleDBHelper");
}

TEST(DBHelper, IdentifiersAreAlwaysWellFormed) {
    for (const char* type : {"Postgres", "Oracle"}) {
        auto h = Helper(type);
        // Quoting wraps the name in double quotes and keeps its spaces and case.
        EXPECT_EQ(h->QuoteName("Order Items"), "\"Order Items\"");
        EXPECT_EQ(h->QuoteName("\"Already\""), "\"Already\"");      // quoting twice changes nothing
        // Schema and name are trimmed, and a blank schema gives just the quoted name with no dot.
        EXPECT_EQ(h->GetQualifiedName("  ", "t"), "\"t\"");
        EXPECT_EQ(h->GetQualifiedName(" hr ", " emp "), "\"hr\".\"emp\"");
        EXPECT_EQ(h->JoinQuotedNames({"a", "B c"}), "\"a\",\"B c\"");
        // QuoteString doubles single quotes but adds no outer quotes.
        EXPECT_EQ(h->QuoteString("O'Brien"), "O''Brien");
    }
    // A name holding a double quote: PostgreSQL doubles it; no Oracle name can hold one.
    const auto postgres = Helper("Postgres");
    // The inner quote is doubled, so it stays inside the identifier and the rest of the text
    // cannot be read as SQL.
    EXPECT_EQ(postgres->QuoteName("a\"b"), "\"a\"\"b\"");  // cannot end the identifier early
    EXPECT_EQ(postgres->QuoteName("x\" ; drop table t; --"), "\"x\"\" ; drop table t; --\"");
    EXPECT_EQ(postgres->QuoteName("\"a\"\"b\""), "\"a\"\"b\"");
    // An already quoted name is kept only if all its inner quotes are doubled. Otherwise the whole
    // text, outer quotes included, is quoted again with each quote doubled.
    EXPECT_EQ(postgres->QuoteName("\"a\"b\""), "\"\"\"a\"\"b\"\"\"");  // not well-formed: quoted as text
    const auto oracle = Helper("Oracle");
    // The Oracle helper throws for every name with a quote inside it, even one well-formed for
    // PostgreSQL. Outer quotes alone pass, as "Already" showed above.
    for (const char* name : {"a\"b", "x\" ; drop table t; --", "\"a\"\"b\"", "\"a\"b\""}) {
        try {
            oracle->QuoteName(name);
            ADD_FAILURE() << name << " was quoted";
        } catch (const Exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("holds a double quote, which an Oracle name cannot hold"));
        }
    }
    // The base helper adds no quotes, so names pass through as given.
    TDBHelper base;
    EXPECT_EQ(base.QuoteName("a b"), "a b");
}

TEST(DBHelper, UpsertStatements) {
    const QStringList values{":p_id_0", ":p_name_0", ":p_price_0"};
    // The PostgreSQL upsert puts an UPDATE ... RETURNING * in a CTE, then runs an INSERT ...
    // SELECT only when the update found no row. The key column is left out of the SET list and
    // matched in the WHERE with its own value.
    EXPECT_EQ(Helper("Postgres")->GetUpsertSQL("", "items", values, {"id", "name", "price"}, "id"),
              "WITH upsert AS (UPDATE \"items\" SET \"name\"=:p_name_0,\"price\"=:p_price_0 WHERE \"id\"=:p_id_0 "
              "RETURNING *)\r\nINSERT INTO \"items\" (\"id\",\"name\",\"price\") SELECT :p_id_0,:p_name_0,:p_price_0 "
              "WHERE NOT EXISTS (SELECT * FROM upsert)");
    // The Oracle MERGE runs against dual, and values pair with columns by position. So the key ID
    // takes ":p", the third value. The other columns go into UPDATE SET, and all three go into
    // INSERT.
    EXPECT_EQ(Helper("Oracle")->GetUpsertSQL("HR", "ITEMS", {"1", "'x'", ":p"}, {"NAME", "PRICE", "ID"}, "ID"),
              "MERGE INTO \"HR\".\"ITEMS\" USING dual ON (\"ID\"=:p)\r\nWHEN MATCHED THEN UPDATE SET "
              "\"NAME\"=1,\"PRICE\"='x'\r\nWHEN NOT MATCHED THEN INSERT (\"NAME\",\"PRICE\",\"ID\")\r\nVALUES (1,'x',:p)");
    // The key names its column ignoring case, and the statement spells the column as the table does.
    for (const char* key : {"id", "Id", "ID"}) {
        EXPECT_EQ(Helper("Oracle")->GetUpsertSQL("", "T", {":a", ":b"}, {"ID", "NAME"}, key),
                  "MERGE INTO \"T\" USING dual ON (\"ID\"=:a)\r\nWHEN MATCHED THEN UPDATE SET \"NAME\"=:b\r\n"
                  "WHEN NOT MATCHED THEN INSERT (\"ID\",\"NAME\")\r\nVALUES (:a,:b)")
            << key;
        EXPECT_TRUE(Helper("Postgres")->GetUpsertSQL("", "t", {":a", ":b"}, {"ID", "NAME"}, key).contains("WHERE \"ID\"=:a"))
            << key;
    }
    // A key that names no column throws. So does a table whose only column is the key, since the
    // UPDATE part would be empty.
    EXPECT_THROW(Helper("Oracle")->GetUpsertSQL("", "t", {":a", ":b"}, {"ID", "NAME"}, "CODE"), Exception);
    EXPECT_THROW(Helper("Oracle")->GetUpsertSQL("", "t", {"1"}, {"ID"}, "id"), Exception);  // nothing to update
}

TEST(DBHelper, RowLimitsKeepTheStatementsMeaning) {
    // PostgreSQL just appends a limit clause.
    EXPECT_EQ(Helper("Postgres")->AddRowLimit("select * from t", 10), "select * from t limit 10");
    const auto oracle = Helper("Oracle");
    // Oracle wraps the statement as a subquery and filters on ROWNUM, which keeps ORDER BY and
    // GROUP BY inside it. A trailing semicolon is dropped before wrapping.
    EXPECT_EQ(oracle->AddRowLimit("select * from t", 5), "select * from (select * from t) where ROWNUM <= 5");
    EXPECT_EQ(oracle->AddRowLimit("select a from t where a=1 or b=2 order by a;", 3),
              "select * from (select a from t where a=1 or b=2 order by a) where ROWNUM <= 3");
    EXPECT_EQ(oracle->AddRowLimit("select k, count(*) from t group by k", 2),
              "select * from (select k, count(*) from t group by k) where ROWNUM <= 2");
}

TEST(DBHelper, DateFunctionsAndSelectExpressions) {
    const auto oracle = Helper("Oracle");
    // Oracle picks the function by type: to_date for date-time and time, to_timestamp for
    // timestamps, and to_timestamp_tz with an offset. A non-date type gives an empty name.
    EXPECT_EQ(oracle->GetStringToDateFunction(TFieldType::ftDateTime), "to_date");
    EXPECT_EQ(oracle->GetStringToDateFunction(TFieldType::ftTime), "to_date");
    EXPECT_EQ(oracle->GetStringToDateFunction(TFieldType::ftTimeStamp), "to_timestamp");
    EXPECT_EQ(oracle->GetStringToDateFunction(TFieldType::ftTimeStampOffset), "to_timestamp_tz");
    EXPECT_EQ(oracle->GetStringToDateFunction(TFieldType::ftString), "");
    EXPECT_EQ(Helper("Postgres")->GetStringToDateFunction(TFieldType::ftDate), "to_timestamp");
    EXPECT_EQ(oracle->GetDateSelectExpression("D", "YYYY-MM-DD"), "to_char(\"D\",'YYYY-MM-DD') \"D\"");
    // The format "Default" means no conversion, just the quoted column.
    EXPECT_EQ(oracle->GetDateSelectExpression("D", "Default"), "\"D\"");
    // The number expression trims the leading spaces to_char leaves and aliases the result with
    // the column name.
    EXPECT_EQ(oracle->GetNumberSelectExpression("N", "999.99"), "ltrim(to_char(\"N\",'999.99')) \"N\"");
    // An Oracle statement using unpivot is reported as not countable, while PostgreSQL counts a
    // statement containing "pivot".
    EXPECT_FALSE(oracle->CanCountRecords("select * from t unpivot (x for y in (a,b))"));
    EXPECT_TRUE(Helper("Postgres")->CanCountRecords("select * from t pivot"));
    EXPECT_FALSE(Helper("Postgres")->UseTransactions());
    EXPECT_TRUE(oracle->UseTransactions());
    EXPECT_EQ(oracle->GetCommitCount(), 1000);
    EXPECT_EQ(oracle->GetClobTypeName(), "CLOB");
    EXPECT_EQ(Helper("Postgres")->GetBlobTypeName(), "BYTEA");
}

TEST(DBUtil, ParamNamesAndValueWords) {
    // A parameter name is "p_", then the column name with each character a marker cannot hold
    // turned into "_", then "_0". Here the space, "(", "$" and ")" become four underscores after
    // "Price", plus the separator before "0".
    EXPECT_EQ(MakeParamName("Unit Price ($)"), "p_Unit_Price_____0");
    // Long names are cut to 26 characters, so 40 c's give "p_", 26 c's and "_0".
    EXPECT_EQ(MakeParamName(QString(40, u'c')), "p_" + QString(26, u'c') + "_0");
    // Nothing after the slash survives, and line breaks are removed rather than replaced.
    EXPECT_EQ(MakeParamName("a/b c"), "p_a_0");
    EXPECT_EQ(MakeParamName("line\r\nbreak"), "p_linebreak_0");
    // Whatever a marker cannot hold becomes "_", so the marker is the whole name.
    EXPECT_EQ(MakeParamName("a;b,c=d+e{f}g\th"), "p_a_b_c_d_e_f_g_h_0");
    // Non-ASCII letters such as ö and ß are kept, while the space and the euro sign become "_".
    EXPECT_EQ(MakeParamName(QString::fromUtf8("Größe €")), QString::fromUtf8("p_Größe___0"));
    EXPECT_TRUE(IsVarcharWithLength("varchar(20)"));
    EXPECT_FALSE(IsVarcharWithLength("varchar2"));
    // Milliseconds are shown as hh:mm:ss with fractions cut off: 3600000 + 120000 + 3499 is 1 h 2
    // min 3.499 s, shown as 01:02:03.
    EXPECT_EQ(FormatElapsed(3600000 + 2 * 60000 + 3499), "01:02:03");
    // Remaining time scales the elapsed time: 25 of 100 done in 1000 ms leaves 75 more at 40 ms
    // each, 3000 ms. With nothing done the result is 0.
    EXPECT_EQ(EstimateRemaining(25, 100, 1000), 3000);
    EXPECT_EQ(EstimateRemaining(0, 100, 1000), 0);
    // The #YYYY#, #mm#, #dd#, #hh#, #MI# and #ss# tags are replaced with zero-padded parts of the
    // given time.
    EXPECT_EQ(ExpandDateTags("log_#YYYY##mm##dd#_#hh##MI##ss#.txt", QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1))),
              "log_20240307_090501.txt");
}

TEST(DBUtil, FieldKindGroups) {
    EXPECT_TRUE(IsNumericType(TFieldType::ftLargeint));
    // FMTBcd does not count as numeric here.
    EXPECT_FALSE(IsNumericType(TFieldType::ftFMTBcd));
    EXPECT_TRUE(IsDateTimeType(TFieldType::ftTimeStampOffset));
    EXPECT_TRUE(IsBinaryLobType(TFieldType::ftOraBlob));
    EXPECT_TRUE(IsMemoType(TFieldType::ftWideMemo));
    EXPECT_TRUE(IsLobType(TFieldType::ftBlob));
    EXPECT_FALSE(IsLobType(TFieldType::ftString));
}
