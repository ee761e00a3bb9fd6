/*
 * Checks the database dictionary layer against a live PostgreSQL server and, for Oracle, against
 * the SQL text it would send and its name and type rules. The PostgreSQL fixture logs on through
 * an object factory and builds a fresh schema named after the running test, holding one table with
 * a composite key, defaults and several kinds of unique index. It drops that schema after each
 * test. Each test adds the objects it needs and reads them back through the dictionary the factory
 * hands out. The Oracle tests need no server: they compare statement text, run it through a rules
 * checker, and feed names and type parts to static helpers.
 */
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UOracleDBDictionary.h"
#include "db/UPostgresDBDictionary.h"
#include "db/UTableInfo.h"
#include "db/UUniSqlExecutor.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "support/OracleRules.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Fixture shared by the PostgreSQL tests: SetUp must finish before Dictionary() or Exec() are
// used, since both go through Factory.
class PostgresDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        auto pg = testsupport::TestPgServer();
        // Skipping here leaves Factory null, which is why TearDown checks it before dropping
        // anything.
        if (!pg) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
        Factory = std::make_unique<TDBObjectFactory>("Postgres");
        // Connection settings are passed as name=value pairs, the same form the logon reads from
        // the command line.
        TNameValueList params({"server=" + pg->Host, "port=" + QString::number(pg->Port), "database=" + pg->Database,
                               "username=" + pg->User, "password=" + pg->Password});
        Factory->GetLogon()->LogonFromParams(params);
        // Each test has its own schema: tests may run side by side on the same server.
        Schema = QStringLiteral("Dict Test ") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The script is written for a schema literally named "Dict Test" and every occurrence, the
        // drop included, is replaced with this test's schema name. The table name holds doubled
        // quotes so that quoting is exercised on the way in and out.
        Exec(QString(R"(drop schema if exists "Dict Test" cascade;
create schema "Dict Test";
create table "Dict Test"."Order ""Lines""" (
  "OrderId" integer not null,
  line_no smallint not null,
  "Amount" numeric(12,2) default 0,
  note varchar,
  code character varying(20),
  created timestamp without time zone default now(),
  primary key ("OrderId", line_no));
create unique index "UX code" on "Dict Test"."Order ""Lines""" (code, note);
create unique index ux_note_open on "Dict Test"."Order ""Lines""" (note) where "Amount" > 0;
create unique index ux_lower_code on "Dict Test"."Order ""Lines""" (lower(code));
create unique index ux_line on "Dict Test"."Order ""Lines""" (line_no);
create table "Dict Test".other (id int);)").replace("Dict Test", Schema));
    }
    void TearDown() override {
        if (Factory) Exec("drop schema if exists \"" + Schema + "\" cascade");
    }
    // Runs a possibly multi-statement script on the factory's connection.
    void Exec(const QString& sql) { TUniSqlExecutor(&Factory->GetConnection()).Execute(sql); }
    TDBDictionary& Dictionary() { return *Factory->GetDictionary(); }

    std::unique_ptr<TDBObjectFactory> Factory;
    QString Schema;
};
}  // namespace

TEST_F(PostgresDictionary, ReportsExactlyWhatIsThere) {
    const auto info = Dictionary().GetTableInfo(Schema, "Order \"Lines\"");
    // Column names come back in table order with the case the server stores: quoted names keep
    // their capitals, unquoted ones are lower case.
    EXPECT_EQ(info->FieldNames, (QStringList{"OrderId", "line_no", "Amount", "note", "code", "created"}));
    // A varchar with no length is reported with empty parentheses rather than bare.
    EXPECT_EQ(info->FieldTypes.Lines(),
              (QStringList{"OrderId=integer", "line_no=smallint", "Amount=numeric(12,2)", "note=character varying()",
                           "code=character varying(20)", "created=timestamp without time zone"}));
    // The look-up succeeds with "orderid" for the column "OrderId", so these lists are read
    // without regard to case.
    EXPECT_TRUE(info->NotNulls.BoolValue("orderid"));
    EXPECT_FALSE(info->NotNulls.BoolValue("note"));
    EXPECT_EQ(info->DefaultValues.Value("Amount"), "0");
    EXPECT_EQ(info->DefaultValues.Value("created"), "now()");
    EXPECT_TRUE(info->PrimaryKeys.BoolValue("OrderId"));
    EXPECT_TRUE(info->PrimaryKeys.BoolValue("line_no"));
    EXPECT_FALSE(info->PrimaryKeys.BoolValue("code"));
    // Indexes in index order; the primary key, the partial and the expression index are not listed.
    EXPECT_EQ(info->IndexColumns.Lines(), (QStringList{"UX code=code,note", "ux_line=line_no"}));
    EXPECT_EQ(info->IndexTypes.Value("UX code"), "UNIQUE");
    // "note" names no index, so this checks the value given for a key that is not there.
    EXPECT_EQ(info->IndexTypes.Value("note"), "No");

    // Only line_no is expected: ux_line is the one listed unique index on a single column, while
    // the primary key and "UX code" each span two.
    EXPECT_EQ(Dictionary().GetUniqueKeyColumns(Schema, "Order \"Lines\""), QStringList{"line_no"});
    EXPECT_EQ(Dictionary().GetDBFieldTypes(Schema, "Order \"Lines\"").Value("amount"), "numeric(12,2)");
    EXPECT_EQ(Dictionary().GetFieldNames(Schema, "Order \"Lines\"").size(), 6);
    // A missing table still yields a table-info object, only with no fields, so the result can be
    // dereferenced without a null check.
    EXPECT_TRUE(Dictionary().GetTableInfo(Schema, "missing")->FieldNames.isEmpty());
}

// Partial and expression indexes come apart from the column lists, as the server writes them;
// foreign keys with their columns in key order, the table they refer to and their actions.
TEST_F(PostgresDictionary, ExpressionIndexesAndForeignKeys) {
    const auto lines = Dictionary().GetTableInfo(Schema, "Order \"Lines\"");
    ASSERT_EQ(lines->ExpressionIndexes.size(), 2);
    // The fields are the index name, uniqueness, access method, the key expressions as the server
    // rewrites them, the predicate (empty here), and the columns the index reads. The list comes
    // in name order, although ux_note_open was created first.
    EXPECT_EQ(lines->ExpressionIndexes[0],
              (TExpressionIndexInfo{"ux_lower_code", true, "btree", {"lower(code::text)"}, QString(), {"code"}}));
    EXPECT_EQ(lines->ExpressionIndexes[1],
              (TExpressionIndexInfo{"ux_note_open", true, "btree", {"note"}, "\"Amount\" > 0::numeric", {"Amount", "note"}}));
    // The items table has a self-reference whose constraint name the server picks, and a
    // two-column key written in a different order than the target's primary key.
    Exec(QString("create table \"%1\".items (id int primary key, order_id int, line smallint, parent int references "
                 "\"%1\".items on delete set null, constraint items_line_fk foreign key (line, order_id) references "
                 "\"%1\".\"Order \"\"Lines\"\"\" (line_no, \"OrderId\") on delete cascade on update restrict)")
             .arg(Schema));
    const auto items = Dictionary().GetTableInfo(Schema, "items");
    ASSERT_EQ(items->ForeignKeys.size(), 2);
    EXPECT_EQ(items->ForeignKeys[0], (TForeignKeyInfo{"items_line_fk", {"line", "order_id"}, Schema, "Order \"Lines\"",
                                                      {"line_no", "OrderId"}, "CASCADE", "RESTRICT"}));
    // The constraint name is the one the server generated. No target column was written, so the
    // key points at the primary key id, and the default update action comes back as an empty
    // string.
    EXPECT_EQ(items->ForeignKeys[1], (TForeignKeyInfo{"items_parent_fkey", {"parent"}, Schema, "items", {"id"}, "SET NULL", ""}));
}

// An enum column is text of its longest label (in bytes); a domain column has the domain's
// base type, and the description names the domain.
TEST_F(PostgresDictionary, EnumsAndDomains) {
    // 'sad' takes 3 bytes and 'grün' 5 in UTF-8, since the ü takes two, so the enum column is
    // reported as enum(5).
    Exec(QString("create type \"%1\".mood as enum ('sad', 'gr\u00fcn');"
                 "create domain \"%1\".code as varchar(20) check (value <> '');"
                 "create table \"%1\".typed (m \"%1\".mood, c \"%1\".code, n integer);")
             .arg(Schema));
    const auto info = Dictionary().GetTableInfo(Schema, "typed");
    EXPECT_EQ(info->FieldTypes.Lines(), (QStringList{"m=enum(5)", "c=character varying(20)", "n=integer"}));
    EXPECT_EQ(info->Domains.Lines(), QStringList{"c=code"});
}

// Columns the database fills itself: identity columns with how they are generated, and
// computed columns, which take no value.
TEST_F(PostgresDictionary, ReportsIdentityAndComputedColumns) {
    // Column e gets its value from a sequence default rather than identity, so it appears in
    // neither Identities nor ComputedColumns.
    Exec("create table \"" + Schema + "\".gen (a int generated always as identity, b int generated by default as "
         "identity, c int, d int generated always as (c * 2) stored, e serial)");
    const auto info = Dictionary().GetTableInfo(Schema, "gen");
    EXPECT_EQ(info->Identities.Lines(), (QStringList{"a=ALWAYS", "b=BY DEFAULT"}));
    EXPECT_EQ(info->ComputedColumns, QStringList{"d"});
    EXPECT_TRUE(info->DefaultValues.Value("e").startsWith("nextval("));
}

TEST_F(PostgresDictionary, ListsAndStatements) {
    EXPECT_TRUE(Dictionary().GetSchemas().contains(Schema));
    EXPECT_EQ(Dictionary().GetCurrentSchema(), "public");
    EXPECT_EQ(Dictionary().GetTableNames(Schema), (QStringList{"Order \"Lines\"", "other"}));
    EXPECT_TRUE(Dictionary().GetViewNames(Schema).isEmpty());
    EXPECT_EQ(Dictionary().GetSelectAllSQL(Schema, "Order \"Lines\""),
              "select * from \"" + Schema + "\".\"Order \"\"Lines\"\"\"");
    // A schema of only blanks counts as none, so the name is left unqualified.
    EXPECT_EQ(Dictionary().GetCountSQL(" ", "t"), "select count(1) from \"t\"");
    EXPECT_EQ(Dictionary().GetDropTableSQL("s", "t"), "drop table \"s\".\"t\"");
    EXPECT_TRUE(Dictionary().GetFieldNames(Schema, "no such table").isEmpty());
    // Only a name that would change case when unquoted is wrapped in quotes.
    EXPECT_EQ(Dictionary().NormalizeName("Mixed"), "\"Mixed\"");
    EXPECT_EQ(Dictionary().NormalizeName("lower"), "lower");
    EXPECT_TRUE(Dictionary().HasSchemas());
}

// A partitioned table is one table: its partitions, at every level and the default ones
// included, are read through it and never listed beside it. A table that inherits from
// another is a table of its own. Materialized views are listed with the views.
TEST_F(PostgresDictionary, ListsEachTableOnceAndMaterializedViewsWithTheViews) {
    // Builds a two-level partition tree with default partitions, a three-level inheritance chain
    // with one row stored in each table, and a plain view and a materialized view over the
    // partitioned table.
    Exec(QString(R"(create table "S".pay (id int, at date, kind int) partition by range (at);
create table "S".pay_2020 partition of "S".pay for values from ('2020-01-01') to ('2021-01-01')
  partition by list (kind);
create table "S".pay_2020_one partition of "S".pay_2020 for values in (1);
create table "S".pay_2020_rest partition of "S".pay_2020 default;
create table "S".pay_rest partition of "S".pay default;
create table "S".animal (id int, name text);
create table "S".dog (bark text) inherits ("S".animal);
create table "S".puppy () inherits ("S".dog);
insert into "S".animal values (1, 'cat');
insert into "S".dog values (2, 'rex', 'woof');
insert into "S".puppy values (3, 'bit', 'yip');
create view "S".v_pay as select id, at, 'x'::varchar(20) as code, 1.5::numeric(8,2) as amount, array[kind] as kinds,
  now() as made from "S".pay;
create materialized view "S".m_pay as select * from "S".v_pay;)")
             .replace("\"S\"", "\"" + Schema + "\""));
    // The names are in code-point order: the capital O of "Order \"Lines\"" sorts ahead of the
    // lower-case names.
    EXPECT_EQ(Dictionary().GetTableNames(Schema),
              (QStringList{"Order \"Lines\"", "animal", "dog", "other", "pay", "puppy"}));
    EXPECT_EQ(Dictionary().GetViewNames(Schema), (QStringList{"m_pay", "v_pay"}));
    // A materialized view's columns are described as those of a view with the same columns.
    const QStringList viewTypes = Dictionary().GetDBFieldTypes(Schema, "v_pay").Lines();
    // The view lists its array column only as array, without the element type.
    EXPECT_EQ(viewTypes, (QStringList{"id=integer", "at=date", "code=character varying(20)", "amount=numeric(8,2)",
                                      "kinds=array", "made=timestamp with time zone"}));
    EXPECT_EQ(Dictionary().GetDBFieldTypes(Schema, "m_pay").Lines(), viewTypes);
    // Described for a table to be created, an array of a built-in type keeps its element.
    EXPECT_EQ(Dictionary().GetTableInfo(Schema, "v_pay")->FieldTypes.Value("kinds"), "integer[]");
    EXPECT_EQ(Dictionary().GetTableInfo(Schema, "m_pay")->FieldTypes.Lines(),
              Dictionary().GetTableInfo(Schema, "v_pay")->FieldTypes.Lines());

    using Below = QList<TDescendantTable>;
    // Descendants come from every level below the table, grandchildren included. The third field
    // is true for partitions and false for tables that inherit.
    EXPECT_EQ(Dictionary().GetDescendantTables(Schema, "pay"),
              (Below{{Schema, "pay_2020", true}, {Schema, "pay_2020_one", true}, {Schema, "pay_2020_rest", true},
                     {Schema, "pay_rest", true}}));
    EXPECT_EQ(Dictionary().GetDescendantTables(Schema, "pay_2020"),
              (Below{{Schema, "pay_2020_one", true}, {Schema, "pay_2020_rest", true}}));
    EXPECT_EQ(Dictionary().GetDescendantTables(Schema, "animal"), (Below{{Schema, "dog", false}, {Schema, "puppy", false}}));
    EXPECT_TRUE(Dictionary().GetDescendantTables(Schema, "other").isEmpty());
    EXPECT_TRUE(Dictionary().GetDescendantTables(Schema, "no such table").isEmpty());

    // The parent's own rows and those of the tables below it that are not left out.
    const QString animal = Dictionary().GetQualifiedName(Schema, "animal");
    // Returns the ids seen through the parent, comma-joined in id order. An empty condition means
    // nothing is left out, and then no where clause is added.
    const auto idsWithout = [&](const Below& leftOut) {
        const QString condition = Dictionary().LeaveOutRowsOfCondition(leftOut);
        TDBQuery query(Factory->GetConnection());
        query.SetSQL("select string_agg(id::text, ',' order by id) from " + animal +
                     (condition.isEmpty() ? QString() : " where " + condition));
        query.Open();
        return query.Value(0);
    };
    EXPECT_EQ(idsWithout({}), "1,2,3");
    // Leaving out dog drops only id 2, whose row is stored in dog, and keeps id 3, stored in
    // puppy. Rows are thus filtered by the table that holds them, not by the whole subtree.
    EXPECT_EQ(idsWithout({{Schema, "dog", false}}), "1,3");
    EXPECT_EQ(idsWithout({{Schema, "dog", false}, {Schema, "puppy", false}}), "1");
    // The name is quoted as an identifier and its single quote doubled inside the string literal
    // before the cast to regclass.
    EXPECT_EQ(Dictionary().LeaveOutRowsOfCondition({{"s", "it's", false}}),
              "tableoid NOT IN ('\"s\".\"it''s\"'::regclass)");
}

TEST(OracleDictionary, StatementsBindNamesAndDefaultToTheCurrentSchema) {
    // The boolean says whether a schema was given. Without one, the owner is the session's current
    // schema and only :table is bound.
    EXPECT_EQ(TOracleDBDictionary::ColumnsSql(false),
              "SELECT COLUMN_NAME, DATA_TYPE, CHAR_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE, DATA_DEFAULT FROM "
              "ALL_TAB_COLUMNS WHERE TABLE_NAME = :table AND OWNER = SYS_CONTEXT('USERENV','CURRENT_SCHEMA') ORDER "
              "BY COLUMN_ID");
    EXPECT_TRUE(TOracleDBDictionary::ColumnsSql(true).contains("AND OWNER = :owner ORDER BY COLUMN_ID"));
    // Function-based indexes are filtered out of the column list, and rows come grouped by index
    // name in column position order.
    EXPECT_EQ(TOracleDBDictionary::IndexesSql(true),
              "SELECT c.COLUMN_NAME, i.INDEX_NAME, i.UNIQUENESS FROM ALL_INDEXES i JOIN ALL_IND_COLUMNS c ON "
              "c.INDEX_OWNER = i.OWNER AND c.INDEX_NAME = i.INDEX_NAME WHERE i.TABLE_NAME = :table AND "
              "i.TABLE_OWNER = :owner AND i.INDEX_TYPE NOT LIKE 'FUNCTION-BASED%' ORDER BY i.INDEX_NAME, "
              "c.COLUMN_POSITION");
    EXPECT_EQ(TOracleDBDictionary::PrimaryKeySql(false),
              "SELECT cols.COLUMN_NAME FROM ALL_CONSTRAINTS cons JOIN ALL_CONS_COLUMNS cols ON cons.CONSTRAINT_NAME "
              "= cols.CONSTRAINT_NAME AND cons.TABLE_NAME = cols.TABLE_NAME AND cons.OWNER = cols.OWNER WHERE "
              "cons.CONSTRAINT_TYPE = 'P' AND cons.TABLE_NAME = :table AND cons.OWNER = "
              "SYS_CONTEXT('USERENV','CURRENT_SCHEMA') ORDER BY cols.POSITION");
    // A materialized view is listed once, with the views, not also as the table holding its rows.
    EXPECT_EQ(TOracleDBDictionary::TablesSql(true, true),
              "SELECT VIEW_NAME FROM ALL_VIEWS WHERE OWNER = :owner UNION ALL SELECT MVIEW_NAME FROM ALL_MVIEWS "
              "WHERE OWNER = :owner ORDER BY 1");
    // The first argument says whether a schema is given and the second whether views are listed.
    // Tables exclude those that back a materialized view.
    EXPECT_EQ(TOracleDBDictionary::TablesSql(false, false),
              "SELECT t.TABLE_NAME FROM ALL_TABLES t WHERE t.OWNER = SYS_CONTEXT('USERENV','CURRENT_SCHEMA') AND NOT "
              "EXISTS (SELECT 1 FROM ALL_MVIEWS m WHERE m.OWNER = t.OWNER AND m.MVIEW_NAME = t.TABLE_NAME) ORDER BY "
              "t.TABLE_NAME");
    oraclerules::TChecker rules;
    QStringList listings;
    // All four combinations of the two flags are checked.
    for (const bool views : {false, true})
        for (const bool hasSchema : {false, true}) listings << TOracleDBDictionary::TablesSql(hasSchema, views);
    for (const QString& sql : listings) EXPECT_EQ(rules.CheckStatement(sql), QStringList()) << sql.toStdString();
    oraclerules::KeepForParse(listings);
    EXPECT_EQ(TOracleDBDictionary::GeneratedColumnsSql(true),
              "SELECT c.COLUMN_NAME, c.VIRTUAL_COLUMN, i.GENERATION_TYPE FROM ALL_TAB_COLS c LEFT JOIN "
              "ALL_TAB_IDENTITY_COLS i ON i.OWNER = c.OWNER AND i.TABLE_NAME = c.TABLE_NAME AND i.COLUMN_NAME = "
              "c.COLUMN_NAME WHERE c.TABLE_NAME = :table AND c.OWNER = :owner AND c.HIDDEN_COLUMN = 'NO' AND "
              "(c.VIRTUAL_COLUMN = 'YES' OR i.GENERATION_TYPE IS NOT NULL)");
    for (const QString& sql : {TOracleDBDictionary::ColumnsSql(true), TOracleDBDictionary::IndexesSql(false),
                               TOracleDBDictionary::GeneratedColumnsSql(false)}) {
        EXPECT_FALSE(sql.contains("'\"")) << "no name may be spliced between quotes";
        oraclerules::TChecker checker;
        const QStringList violations = checker.CheckStatement(sql);
        EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString();
        oraclerules::KeepForParse({sql});
    }
}

// Oracle reads an unquoted name in upper case; a quoted one, or one only a quoted name can be,
// as written.
TEST(OracleDictionary, StoredNamesFollowOraclesReadingOfUnquotedNames) {
    TOracleDBDictionary oracle;
    const std::pair<const char*, const char*> cases[] = {
        {"orders", "ORDERS"},      {" Orders ", "ORDERS"},   {"ORDERS", "ORDERS"},     {"order_2$#", "ORDER_2$#"},
        {"\"orders\"", "orders"}, {"Live Dict", "Live Dict"}, {"2020_sales", "2020_sales"}, {"", ""},
    };
    // Unquoted names are trimmed and upper-cased, keeping $ and #. A quoted name loses its quotes
    // but keeps its case. A name with a space or a leading digit is kept as written, and an empty
    // name stays empty.
    for (const auto& [written, stored] : cases) EXPECT_EQ(oracle.StoredName(written), stored) << written;
    // Names already in their stored form need no look-up.
    EXPECT_EQ(oracle.ResolveTableName("HR", "ORDERS"), std::make_pair(QString("HR"), QString("ORDERS")));
    // A quoted table name comes back without quotes while the empty schema stays empty.
    EXPECT_EQ(oracle.ResolveTableName("", "\"orders\""), std::make_pair(QString(""), QString("orders")));
    TPostgresDBDictionary postgres;
    EXPECT_EQ(postgres.StoredName("orders"), "orders");
}

TEST(OracleDictionary, TypeTextsAndQuotedNames) {
    // Each case gives the dictionary's type name, character length, precision and scale, and the
    // text expected from them.
    struct Case { const char* type; const char* length; const char* precision; const char* scale; const char* text; } cases[] = {
        {"NUMBER", "", "", "", "number(,)"},
        {"NUMBER", "", "12", "2", "number(12,2)"},
        {"VARCHAR2", "100", "", "", "varchar2(100)"},
        {"NCHAR", "5", "", "", "nchar(5)"},
        {"TIMESTAMP(6)", "", "", "6", "timestamp(6)"},
        {"DATE", "", "", "", "date"},
        {"CLOB", "", "", "", "clob"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TOracleDBDictionary::TypeText(c.type, c.length, c.precision, c.scale), c.text) << c.type;
    // Surrounding blanks and the outer quotes go, and each doubled quote inside becomes one.
    EXPECT_EQ(TOracleDBDictionary::DequoteName(" \"My \"\"T\"\"\" "), "My \"T\"");
    EXPECT_EQ(TOracleDBDictionary::DequoteName("EMP"), "EMP");
    EXPECT_EQ(TPostgresDBDictionary::TypeText("numeric", "", "", ""), "numeric(,)");
}
