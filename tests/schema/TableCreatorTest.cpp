/*
 * Checks the Oracle and PostgreSQL table creators against exact SQL text. Each test builds a
 * TTableInfo with the Table and AddIndex helpers, gives it to a creator through SetTableInfo,
 * calls BuildStatements, and reads GetSQLText, CreateTableSQL, IndexSQLs or ColumnNames. Literal
 * expectations cover name shaping (case, byte limits, repeated names, unsafe characters), default
 * clauses, validation messages, type vocabularies, expression indexes and foreign key statements.
 * RecordingExecutor records scripts instead of running them, so the order and count of executed
 * scripts can be checked, including what stops after a failed one. Several tests also run
 * oraclerules::TChecker over the output and print its findings next to the SQL.
 */
#include "base/UDBImportSettings.h"
#include "db/UDBObjectFactory.h"
#include "db/UFieldInfo.h"
#include "db/USqlExecutor.h"
#include "db/UTableInfo.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "schema/SchemaTestSupport.h"
#include "schema/UNameRegistry.h"
#include "schema/UOracleTableCreator.h"
#include "schema/UPostgresTableCreator.h"
#include "support/OracleRules.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Records every script; fails the one whose text contains FailOn.
class RecordingExecutor : public TSqlExecutor {
public:
    // Throws before recording, so a failed script never appears in Scripts. That throw is what
    // makes BuildAndExecute raise in the executor test, and it is why that test can check that no
    // index followed.
    bool Execute(const QString& sql) override {
        if (!FailOn.isEmpty() && sql.contains(FailOn)) throw Exception(QStringLiteral("ORA-00955: name is already used"));
        Scripts << sql;
        return true;
    }
    // Every script that ran without failing, in execution order; the executor test clears it
    // between steps.
    QStringList Scripts;
    // Text whose presence in a script makes Execute throw; while it is empty, no script fails.
    QString FailOn;
};

// One column of a test table. The default value is empty and the column is outside the primary key
// unless the caller passes them.
struct Column {
    Column(QString name, QString type, QString defaultValue = {}, bool key = false)
        : Name(std::move(name)), Type(std::move(type)), Default(std::move(defaultValue)), Key(key) {}
    QString Name, Type, Default;
    bool Key;
};

// Builds a description with the columns in the given order and writes each column into every
// per-column map. The key flag is written as "-1" or "0", and the index type is "No" under the
// column's own name. AddIndex later writes to the same IndexTypes map, keyed by index name
// instead.
TTableInfo Table(const QString& schema, const QString& name, std::initializer_list<Column> columns) {
    TTableInfo info;
    info.Schema = schema;
    info.TableName = name;
    for (const Column& c : columns) {
        info.FieldNames << c.Name;
        info.FieldTypes.SetValue(c.Name, c.Type);
        info.DefaultValues.SetValue(c.Name, c.Default);
        info.PrimaryKeys.SetValue(c.Name, c.Key ? "-1" : "0");
        info.IndexTypes.SetValue(c.Name, "No");
    }
    return info;
}

// Registers an index under its own name. IndexColumns gets the comma-separated list, for example
// "a,b", and IndexTypes gets UNIQUE or NON_UNIQUE.
void AddIndex(TTableInfo& info, const QString& name, const QString& columns, bool unique) {
    info.IndexColumns.SetValue(name, columns);
    info.IndexTypes.SetValue(name, unique ? "UNIQUE" : "NON_UNIQUE");
}

// The table shared by the Oracle, PostgreSQL and expression-index tests. It has a typed key
// column, a column with an empty type so the creator's default type is used, a column defaulting
// to now(), one plain index and one unique index.
TTableInfo OrdersTable(const QString& schema, const QString& table, const QString& id, const QString& name,
                       const QString& created, const QString& idType, const QString& createdType) {
    TTableInfo info = Table(schema, table,
                            {{id, idType, "", true}, {name, "", "", false}, {created, createdType, "now()", false}});
    AddIndex(info, "idx_name", name, false);
    AddIndex(info, "uq_created", created, true);
    return info;
}

// Runs the usual sequence on one creator: the description is set before BuildStatements, and
// GetSQLText then returns every statement, each ending in CRLF. Some tests reuse one creator
// across calls and expect each Build to reflect only the newly set description.
template <class Creator>
QString Build(Creator& creator, const TTableInfo& info) {
    creator.SetTableInfo(&info);
    creator.BuildStatements();
    return creator.GetSQLText();
}

}  // namespace

// Oracle upper-cases every name. The key constraint becomes PK_ plus the table name, and each
// index becomes its own name, an underscore and the table name. A now() default on a date becomes
// sysdate.
TEST(TableCreator, OracleStatements) {
    const TTableInfo info = OrdersTable("HR", "ORDERS", "ID", "NAME", "CREATED", "number", "date");
    TOracleTableCreator creator;
    EXPECT_EQ(Build(creator, info),
              "create table \"HR\".\"ORDERS\" (\r\n"
              "\"ID\" number not null ,\r\n"
              "\"NAME\" nvarchar2(255),\r\n"
              "\"CREATED\" date DEFAULT sysdate ,\r\n"
              "CONSTRAINT \"PK_ORDERS\" PRIMARY KEY(\"ID\")\r\n"
              ")\r\n"
              "create index \"IDX_NAME_ORDERS\" on \"HR\".\"ORDERS\" (\"NAME\")\r\n"
              "create unique index \"UQ_CREATED_ORDERS\" on \"HR\".\"ORDERS\" (\"CREATED\")\r\n");
}

// The same description on PostgreSQL keeps lower case, gives the untyped column varchar(255) and
// keeps now() unchanged.
TEST(TableCreator, PostgresStatements) {
    const TTableInfo info = OrdersTable("hr", "orders", "id", "name", "created", "integer", "timestamp");
    TPostgresTableCreator creator;
    EXPECT_EQ(Build(creator, info),
              "create table \"hr\".\"orders\" (\r\n"
              "\"id\" integer not null ,\r\n"
              "\"name\" varchar(255),\r\n"
              "\"created\" timestamp DEFAULT now() ,\r\n"
              "CONSTRAINT \"pk_orders\" PRIMARY KEY(\"id\")\r\n"
              ")\r\n"
              "create index \"idx_name_orders\" on \"hr\".\"orders\" (\"name\")\r\n"
              "create unique index \"uq_created_orders\" on \"hr\".\"orders\" (\"created\")\r\n");
}

// With no key column there is no CONSTRAINT line, so the last column ends the list with no comma.
// An empty schema leaves the table name unqualified.
TEST(TableCreator, WithoutKeyTheLastColumnEndsTheStatement) {
    TTableInfo info = Table("", "notes", {{"a", "text"}, {"b", "text"}});
    info.NotNulls.SetValue("b", "-1");  // not a key column, and NOT NULL all the same
    TPostgresTableCreator creator;
    EXPECT_EQ(Build(creator, info), "create table \"notes\" (\r\n\"a\" text,\r\n\"b\" text not null \r\n)\r\n");
}

// Key columns become not null and appear in the PRIMARY KEY in FieldNames order. Each index,
// including one that shares a key column, becomes its own statement, in the order the indexes were
// added here.
TEST(TableCreator, KeysAndNotNull) {
    TTableInfo info = Table("", "lines", {{"order_id", "integer", "", true}, {"line_no", "integer", "", true},
                                          {"sku", "text"}, {"a", "text"}, {"b", "text"}});
    AddIndex(info, "uq_sku", "sku", true);
    AddIndex(info, "uq_ab", "a,b", true);
    AddIndex(info, "ix_key", "line_no,sku", false);  // shares a key column, and indexes more than the key does
    TPostgresTableCreator creator;
    Build(creator, info);
    // A unique index leaves its column nullable: unique keys accept NULLs.
    EXPECT_EQ(creator.CreateTableSQL(),
              "create table \"lines\" (\r\n"
              "\"order_id\" integer not null ,\r\n"
              "\"line_no\" integer not null ,\r\n"
              "\"sku\" text,\r\n"
              "\"a\" text,\r\n"
              "\"b\" text,\r\n"
              "CONSTRAINT \"pk_lines\" PRIMARY KEY(\"order_id\",\"line_no\")\r\n"
              ")");
    EXPECT_EQ(creator.IndexSQLs(), QStringList({"create unique index \"uq_sku_lines\" on \"lines\" (\"sku\")",
                                                "create unique index \"uq_ab_lines\" on \"lines\" (\"a\",\"b\")",
                                                "create index \"ix_key_lines\" on \"lines\" (\"line_no\",\"sku\")"}));
    // Table never writes NotNulls, so any entry here would have come from the creator.
    EXPECT_TRUE(info.NotNulls.IsEmpty());  // the description is left as it was
}

// At the 30-character limit, the 40-character name is cut to 30. The 33-character second name cuts
// to the same 30 characters, so it keeps 28 and takes "_2", which still totals 30.
TEST(TableCreator, LongAndRepeatedColumnNamesOnOracle) {
    const QString longName = QString("c").repeated(40);
    const QString sameStart = QString("c").repeated(30) + "xyz";
    TTableInfo info = Table("", "T", {{longName, "number", "5"}, {sameStart, "date"}});
    TOracleTableCreator creator;
    Build(creator, info);
    // Created names take Oracle's case, as unquoted names are read.
    EXPECT_EQ(creator.ColumnNames(), QStringList({QString("C").repeated(30), QString("C").repeated(28) + "_2"}));
    EXPECT_EQ(creator.CreateTableSQL(), "create table \"T\" (\r\n\"" + QString("C").repeated(30) +
                                            "\" number DEFAULT 5 ,\r\n\"" + QString("C").repeated(28) +
                                            "_2\" date\r\n)");

    // With a 128 limit both names pass whole, only upper-cased. Building again on the same creator
    // recomputes the names.
    creator.SetMaxNameLength(128);  // a newer server
    Build(creator, info);
    EXPECT_EQ(creator.ColumnNames(), QStringList({longName.toUpper(), sameStart.toUpper()}));
}

// Oracle measures names in bytes, and index and key columns are named as the table names them.
TEST(TableCreator, OracleNamesFitInBytesAndIndexesNameTheCreatedColumns) {
    const QString longName = QString("c").repeated(40);
    // The test relies on each of these characters taking two bytes, so a 30-byte limit can keep
    // only 15 of them.
    const QString accented = QString(QChar(0xe9)).repeated(20);  // 40 bytes of UTF-8
    TTableInfo info = Table("HR", "T", {{longName, "number", "", true}, {accented, "varchar2(10)"}, {"x", "date"}});
    AddIndex(info, "ix_long", accented, false);
    // The index lists source names; the creator has to turn both into the created names X and the
    // shortened accented name.
    AddIndex(info, "ix_pair", "x," + accented, true);
    TOracleTableCreator creator;
    Build(creator, info);
    // 15 upper-case characters of two bytes each is exactly 30 bytes, the limit the creator uses
    // by default here.
    EXPECT_EQ(creator.ColumnNames(), QStringList({QString("C").repeated(30), QString(QChar(0xc9)).repeated(15), "X"}));
    // The checker is built with 30, the limit the creator used, and returns a list of findings; an
    // empty list passes.
    oraclerules::TChecker rules(30);
    QStringList found = rules.CheckStatement(creator.CreateTableSQL());
    for (const QString& sql : creator.IndexSQLs()) found << rules.CheckStatement(sql);
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString() << "\n" << creator.GetSQLText().toStdString();
    EXPECT_EQ(creator.IndexSQLs().value(0), "create index \"IX_LONG_T\" on \"HR\".\"T\" (\"" + QString(QChar(0xc9)).repeated(15) + "\")");

    // Each server banner paired with the limit MaxNameLengthOfServer must return; an empty banner
    // must give 30.
    const std::pair<const char*, int> servers[] = {
        {"Oracle Database 11g Enterprise Edition Release 11.2.0.4.0 - 64bit Production", 30},
        {"Oracle Database 12c Enterprise Edition Release 12.1.0.2.0 - 64bit Production", 30},
        {"Oracle Database 12c Enterprise Edition Release 12.2.0.1.0 - 64bit Production", 128},
        {"Oracle Database 19c Enterprise Edition Release 19.0.0.0.0 - Production\nVersion 19.3.0.0.0", 128},
        {"Oracle Database 23ai Free Release 23.0.0.0.0 - Develop, Learn, and Run for Free", 128},
        {"", 30},
    };
    for (const auto& [version, bytes] : servers) EXPECT_EQ(TOracleTableCreator::MaxNameLengthOfServer(version), bytes) << version;
}

// A column whose name ends in a blank keeps it; its index once named the column "trailing"
// of no table (Oracle's ORA-00904), so the index was never made.
TEST(TableCreator, IndexesNameColumnsWhoseNamesEndInABlank) {
    // The created name keeps its trailing blank as "TRAILING ", in the table and in both index
    // statements.
    TTableInfo info = Table("HR", "T", {{"trailing ", "number"}, {"x", "date"}});
    AddIndex(info, "ix_trailing", "trailing ", false);
    // The blank after the comma only separates entries and is dropped, while the blank ending the
    // name is kept.
    AddIndex(info, "ix_typed", "x, trailing ", false);  // as typed in the designer
    TOracleTableCreator creator;
    Build(creator, info);
    EXPECT_EQ(creator.ColumnNames(), QStringList({"TRAILING ", "X"}));
    oraclerules::TChecker rules;
    QStringList found = rules.CheckStatement(creator.CreateTableSQL());
    for (const QString& sql : creator.IndexSQLs()) found << rules.CheckStatement(sql);
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString() << "\n" << creator.GetSQLText().toStdString();
    EXPECT_EQ(creator.IndexSQLs(), QStringList({"create index \"IX_TRAILING_T\" on \"HR\".\"T\" (\"TRAILING \")",
                                                "create index \"IX_TYPED_T\" on \"HR\".\"T\" (\"X\",\"TRAILING \")"}));
}

// Each row gives a table name, an index name and the key constraint and index name Oracle must
// produce. Blanks are dropped, and points, hyphens, semicolons and similar marks become
// underscores, as the rows show. The name 1st gets an X in front, and an index name already ending
// in the table name is not extended.
TEST(TableCreator, KeyAndIndexNamesAreSafe) {
    struct Case {
        const char* Table;
        const char* Index;
        const char* Key;
        const char* IndexName;
    };
    const Case cases[] = {
        {"ORDERS", "idx_name", "PK_ORDERS", "IDX_NAME_ORDERS"},
        {"ORDERS", "orders_idx_ORDERS", "PK_ORDERS", "ORDERS_IDX_ORDERS"},
        {"ORDERS", "idx.name", "PK_ORDERS", "IDX_NAME_ORDERS"},
        {"my table", "ix", "PK_MYTABLE", "IX_MYTABLE"},
        {"sales-2020", "ix", "PK_SALES_2020", "IX_SALES_2020"},
        {"t; drop table x; --", "i\" on x; --", "PK_T_DROPTABLEX___", "I_ONX____T_DROPTABLEX___"},
        {"T", "1st", "PK_T", "X1ST"},  // already ends with the table name
        // The table has the name: the index takes the next one, quoted as every name is.
        {"LEVEL", "level", "PK_LEVEL", "LEVEL_2"},
    };
    // Each row uses a fresh creator, and every statement must also pass a checker built with
    // default settings.
    for (const Case& c : cases) {
        TTableInfo info = Table("", c.Table, {{"ID", "number", "", true}, {"NAME", "number"}});
        AddIndex(info, c.Index, "NAME", false);
        TOracleTableCreator creator;
        Build(creator, info);
        EXPECT_TRUE(creator.CreateTableSQL().contains(QString("CONSTRAINT \"") + c.Key + "\" PRIMARY KEY(\"ID\")"))
            << creator.CreateTableSQL().toStdString();
        ASSERT_EQ(creator.IndexSQLs().size(), 1);
        EXPECT_TRUE(creator.IndexSQLs()[0].startsWith(QString("create index \"") + c.IndexName + "\" on "))
            << creator.IndexSQLs()[0].toStdString();
        oraclerules::TChecker rules;
        QStringList found = rules.CheckStatement(creator.CreateTableSQL());
        for (const QString& sql : creator.IndexSQLs()) found << rules.CheckStatement(sql);
        EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString();
    }
}

// No Oracle name can hold a double quote: the table is refused with a clear message instead
// of a statement the server cannot read.
TEST(TableCreator, OracleRefusesANameHoldingADoubleQuote) {
    // Build must throw Exception. Reaching ADD_FAILURE means a statement was produced, and that
    // statement is printed.
    TTableInfo info = Table("", "t\"; drop table x; --", {{"ID", "number", "", true}});
    TOracleTableCreator creator;
    try {
        Build(creator, info);
        ADD_FAILURE() << creator.CreateTableSQL().toStdString();
    } catch (const Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("holds a double quote, which an Oracle name cannot hold")) << e.what();
    }
}

TEST(TableCreator, RepeatedIndexNamesGetANumber) {
    // This prefix is 34 characters, so both long index names exceed 30 and cut to the same first
    // 30 characters. The second then keeps 28 characters and takes "_2".
    const QString longStart = "idx_" + QString("a").repeated(30);
    TTableInfo info = Table("", "T", {{"A", "number"}, {"B", "number"}, {"C", "number"}, {"D", "number"}});
    AddIndex(info, "ix.a", "A", false);
    AddIndex(info, "ix_a", "B", false);  // the same name once the point is replaced
    AddIndex(info, longStart + "_one", "C", false);
    AddIndex(info, longStart + "_two", "D", false);  // the same name once cut to 30 characters
    TOracleTableCreator creator;
    Build(creator, info);
    // The second of a name gets "_2" as a repeated column name does.
    EXPECT_EQ(creator.IndexSQLs(), QStringList({"create index \"IX_A_T\" on \"T\" (\"A\")",
                                                "create index \"IX_A_T_2\" on \"T\" (\"B\")",
                                                "create index \"" + longStart.left(30).toUpper() + "\" on \"T\" (\"C\")",
                                                "create index \"" + longStart.left(28).toUpper() + "_2\" on \"T\" (\"D\")"}));
}

// Each row gives a column type, a raw default and the exact clause expected after the type, with
// blanks on both sides, or empty when no DEFAULT may be written. Oracle maps now() and
// CURRENT_DATE on a date to sysdate and writes fixed values as DATE or TIMESTAMP literals. It
// turns boolean words into 1 or 0 for number(1), drops non-numeric values for number types and
// doubles single quotes. PostgreSQL maps current-time words to now() and quotes dates and boolean
// words.
TEST(TableCreator, DefaultClauses) {
    struct Case {
        const char* Type;
        const char* Value;
        const char* Clause;
    };
    const Case oracle[] = {
        {"date", "now()", " DEFAULT sysdate "},
        {"date", "CURRENT_DATE", " DEFAULT sysdate "},
        {"date", "2020-01-31", " DEFAULT DATE '2020-01-31' "},  // a fixed date stays that date
        {"date", "2020-01-31 10:00:00", " DEFAULT TIMESTAMP '2020-01-31 10:00:00' "},
        {"timestamp", "CURRENT_TIMESTAMP", " DEFAULT CURRENT_TIMESTAMP "},
        {"timestamp with time zone", "2020-01-31 10:00:00.25+02",
         " DEFAULT TIMESTAMP '2020-01-31 10:00:00.25 +02:00' "},
        {"timestamp", "tomorrow", " DEFAULT 'tomorrow' "},
        {"number(1)", "True", " DEFAULT 1 "},
        {"number(1)", "false", " DEFAULT 0 "},
        {"number(1)", "1", " DEFAULT 1 "},
        {"number", "-1.5", " DEFAULT -1.5 "},
        {"number(10,2)", "1e3", " DEFAULT 1e3 "},
        {"number", "abc", ""},  // not a number: no default rather than a wrong one
        {"number", "0); drop table x; --", ""},
        {"nvarchar2(255)", "O'Brien", " DEFAULT 'O''Brien' "},
        {"clob", "x' || user || '", " DEFAULT 'x'' || user || ''' "},
    };
    const Case postgres[] = {
        {"timestamp", "now()", " DEFAULT now() "},
        {"timestamp with time zone", "CURRENT_TIMESTAMP", " DEFAULT now() "},
        {"date", "2020-01-31", " DEFAULT '2020-01-31' "},
        {"time without time zone", "CURRENT_TIME", " DEFAULT now() "},
        {"DATE", "2020-01-31", " DEFAULT '2020-01-31' "},  // type texts compare case-sensitively
        {"integer", "7", " DEFAULT 7 "},
        {"numeric(12,2)", "abc", ""},
        {"boolean", "true", " DEFAULT 'true' "},
        {"text", "it's", " DEFAULT 'it''s' "},
    };
    // One creator serves every row, so each Build has to replace the previous row's SQL entirely.
    TOracleTableCreator oracleCreator;
    for (const Case& c : oracle) {
        const TTableInfo info = Table("", "T", {{"C", c.Type, c.Value}});
        Build(oracleCreator, info);
        EXPECT_EQ(oracleCreator.CreateTableSQL(), QString("create table \"T\" (\r\n\"C\" ") + c.Type + c.Clause + "\r\n)")
            << c.Type << " " << c.Value;
    }
    TPostgresTableCreator postgresCreator;
    for (const Case& c : postgres) {
        const TTableInfo info = Table("", "t", {{"c", c.Type, c.Value}});
        Build(postgresCreator, info);
        EXPECT_EQ(postgresCreator.CreateTableSQL(), QString("create table \"t\" (\r\n\"c\" ") + c.Type + c.Clause + "\r\n)")
            << c.Type << " " << c.Value;
    }
    // A default of blanks only is no default.
    const TTableInfo blank = Table("", "T", {{"C", "date", "   "}});
    EXPECT_EQ(Build(oracleCreator, blank), "create table \"T\" (\r\n\"C\" date\r\n)\r\n");
}

// Expected results are exact strings. Oracle trims, drops brackets, turns hyphens and points into
// underscores and upper-cases. PostgreSQL lower-cases and turns full-width parentheses into
// underscores. A 40-character Oracle table name is cut to 30.
TEST(TableCreator, NormalizeNames) {
    TOracleTableCreator oracle;
    TPostgresTableCreator postgres;
    EXPECT_EQ(oracle.NormalizeTableName(" [my-table].x "), "MY_TABLE_X");
    EXPECT_EQ(postgres.NormalizeTableName("Sales\uFF082020\uFF09"), "sales_2020_");
    EXPECT_EQ(postgres.NormalizeTableName("a'b#c$d\"e"), "abcde");
    EXPECT_EQ(oracle.NormalizeTableName(QString("t").repeated(40)), QString("T").repeated(30));
    EXPECT_EQ(postgres.NormalizeFieldName("orders.order"), "order");
    EXPECT_EQ(postgres.NormalizeFieldName("t-order.order_id"), "t_order_id");
    EXPECT_EQ(postgres.NormalizeFieldName("Unit Price ($)"), "unit_price_");
    EXPECT_EQ(oracle.NormalizeFieldName("order id"), "ORDER_ID");
}

// An empty message means the name is accepted. Oracle lists the forbidden characters it found
// inside the message and refuses names over 30. PostgreSQL refuses field names over 63, yet
// accepts a 255-character table name.
TEST(TableCreator, ValidateMessages) {
    TOracleTableCreator oracle;
    TPostgresTableCreator postgres;
    EXPECT_EQ(oracle.ValidateTableName("ORDERS"), "");
    EXPECT_EQ(oracle.ValidateTableName("a(b).c"), "Table Name can not contain char \" ( ) .  \".");
    EXPECT_EQ(oracle.ValidateTableName(QString("T").repeated(31)), "Table Name length can not > 30.");
    EXPECT_EQ(oracle.ValidateFieldName("a b"), "Field Name can not contain char \"    \".");
    EXPECT_EQ(oracle.ValidateFieldName(QString("F").repeated(31)), "Field Name length can not > 30.");
    EXPECT_EQ(oracle.ValidateIndexName("ix$1;"), "Index Name can not contain char \" $ ;  \".");
    EXPECT_EQ(postgres.ValidateFieldName(QString("f").repeated(64)), "Field Name length can not > 63.");
    EXPECT_EQ(postgres.ValidateTableName(QString("t").repeated(255)), "");
    EXPECT_EQ(postgres.ValidateIndexName("[ix]\uFF08"), "");  // quotes and wide parentheses are normalized away
}

// BuildAndExecute runs the table statement first and then each index. BuildAndCreateTable runs
// only the table statement, and ExecuteIndexes runs the indexes later on the same creator.
TEST(TableCreator, RunsStatementsThroughTheExecutor) {
    TTableInfo info = Table("", "T", {{"A", "number", "", true}, {"B", "number"}});
    AddIndex(info, "ix_b", "B", false);
    RecordingExecutor executor;
    TOracleTableCreator creator;
    creator.SetExecutor(&executor);
    // No Build call here: the BuildAnd methods build the statements themselves from this
    // description.
    creator.SetTableInfo(&info);

    EXPECT_TRUE(creator.BuildAndExecute());
    ASSERT_EQ(executor.Scripts.size(), 2);
    EXPECT_TRUE(executor.Scripts[0].startsWith("create table"));
    EXPECT_EQ(executor.Scripts[1], "create index \"IX_B_T\" on \"T\" (\"B\")");

    executor.Scripts.clear();
    EXPECT_TRUE(creator.BuildAndCreateTable());
    EXPECT_EQ(executor.Scripts.size(), 1);  // indexes wait until the table is filled
    creator.ExecuteIndexes();
    EXPECT_EQ(executor.Scripts.size(), 2);

    executor.Scripts.clear();
    executor.FailOn = "create table";
    // The failure in the table statement reaches the caller as the executor's Exception.
    EXPECT_THROW(creator.BuildAndExecute(), Exception);
    EXPECT_TRUE(executor.Scripts.isEmpty());  // no index on a table that was not created
}

// The type counts are exact, so adding a type to or removing one from either vocabulary changes
// them. A configured DefaultFieldType is taken when the creator is constructed, while
// FieldTypeModes keeps its built-in first entry.
TEST(TableCreator, VocabularyAndConfiguredDefaultType) {
    TOracleTableCreator oracle;
    TPostgresTableCreator postgres;
    EXPECT_EQ(oracle.FieldTypeNames().size(), 16);
    EXPECT_EQ(postgres.FieldTypeNames().size(), 31);
    EXPECT_EQ(oracle.DefaultFieldType(), "nvarchar2(255)");
    EXPECT_EQ(postgres.DefaultFieldType(), "varchar(255)");
    EXPECT_EQ(oracle.FieldTypeModes(), QStringList({"nvarchar2(255)", "clob"}));
    EXPECT_EQ(postgres.FieldTypeModes(), QStringList({"varchar(255)", "text"}));
    EXPECT_EQ(postgres.LobTypeNames(), QStringList({"text", "bytea", "bit varying(n)"}));

    testsupport::TempHome home;
    testsupport::WriteAll(home.FilePath("config.ini"), "[DBImport]\nDefaultFieldType=varchar2(4000)\n");
    TDBImportSettings::Load(TIniFile(home.FilePath("config.ini")));
    TOracleTableCreator configured;
    // Loading from a missing file after construction shows that the creator keeps the default type
    // it read when it was made.
    TDBImportSettings::Load(TIniFile(home.FilePath("absent.ini")));
    EXPECT_EQ(configured.DefaultFieldType(), "varchar2(4000)");
    EXPECT_EQ(configured.FieldTypeModes(), QStringList({"nvarchar2(255)", "clob"}));
    const TTableInfo info = Table("", "T", {{"A", ""}});
    // The untyped column takes the configured type rather than the built-in nvarchar2(255).
    EXPECT_EQ(Build(configured, info), "create table \"T\" (\r\n\"A\" varchar2(4000)\r\n)\r\n");
}

// The database name picks the creator class; an unknown name throws Exception.
TEST(TableCreator, FactoryCreatesTheCreatorOfEachDatabase) {
    EXPECT_EQ(TTableCreator::NewTableCreator("Oracle")->ClassName(), "TOracleTableCreator");
    EXPECT_EQ(TTableCreator::NewTableCreator("PostgreSQL")->ClassName(), "TPostgresTableCreator");
    EXPECT_THROW(TTableCreator::NewTableCreator("MySQL"), Exception);
}

// Partial and expression indexes come from the source's own SQL: PostgreSQL gets them under the
// table's name, Oracle never (they are PostgreSQL's SQL), nor does a table whose column they read
// is renamed.
TEST(TableCreator, ExpressionIndexesOnPostgresOnly) {
    TTableInfo info = OrdersTable("hr", "orders", "id", "name", "created", "integer", "timestamp");
    // The entry holds the name, the unique flag, the method, the expressions, the predicate and
    // the source columns it reads. The first four parts and the predicate appear in the statement
    // checked below.
    info.ExpressionIndexes.append({"ix_lower", true, "btree", {"lower((name)::text)"}, "name IS NOT NULL", {"name"}});
    // The same definition under another name is created only once, so the table gets two plain
    // indexes and one expression index.
    info.ExpressionIndexes.append({"ix_lower2", true, "btree", {"lower((name)::text)"}, "name IS NOT NULL", {"name"}});
    TPostgresTableCreator postgres;
    const QString sql = Build(postgres, info);
    EXPECT_TRUE(sql.endsWith("create unique index \"ix_lower_orders\" on \"hr\".\"orders\" using \"btree\" "
                             "(lower((name)::text)) where name IS NOT NULL\r\n"))
        << sql.toStdString();
    EXPECT_EQ(postgres.IndexSQLs().size(), 3);  // the same definition twice is created once
    TOracleTableCreator oracle;
    // Nothing lower-case-function related appears in the Oracle output, so no expression index
    // reaches Oracle.
    EXPECT_FALSE(Build(oracle, info).contains("LOWER", Qt::CaseInsensitive));
    // A name longer than PostgreSQL's 63 characters is cut: the definition no longer names it.
    const QString longName(70, u'n');
    // A 70-character source name is cut on creation, so it no longer matches the columns the
    // definitions read, and both definitions are left out.
    info.FieldNames[1] = longName;
    info.ExpressionIndexes[0].Columns = {longName};
    info.ExpressionIndexes[1].Columns = {longName};
    TPostgresTableCreator cut;
    EXPECT_FALSE(Build(cut, info).contains("lower(")) << "a created column name differs from the source's";
}

// The statement that adds a foreign key: quoted names, a name unique in the run, and on Oracle
// only the actions it has.
TEST(TableCreator, ForeignKeyStatements) {
    // Oracle writes only the ON DELETE action here: the CASCADE update action is left out.
    TForeignKeyInfo key{"fk_orders_customer", {"CUSTOMER_ID"}, "HR", "CUSTOMERS", {"ID"}, "CASCADE", "CASCADE"};
    TNameRegistry names;
    // Claiming the name in schema HR first makes the creator take the next free one,
    // FK_ORDERS_CUSTOMER_2.
    names.Claim("HR", "FK_ORDERS_CUSTOMER", 30);
    TOracleTableCreator oracle;
    oracle.SetNameRegistry(&names);
    const auto sql = oracle.ForeignKeySql("HR", "ORDERS", key);
    EXPECT_EQ(sql.Name, "FK_ORDERS_CUSTOMER_2");
    EXPECT_EQ(sql.Sql, "ALTER TABLE \"HR\".\"ORDERS\" ADD CONSTRAINT \"FK_ORDERS_CUSTOMER_2\" FOREIGN KEY (\"CUSTOMER_ID\") "
                       "REFERENCES \"HR\".\"CUSTOMERS\" (\"ID\") ON DELETE CASCADE");
    key.OnDelete = "SET DEFAULT";
    // With SET DEFAULT on delete, Oracle writes no action at all, so the statement ends at the
    // referenced columns.
    EXPECT_TRUE(oracle.ForeignKeySql("HR", "ORDERS", key).Sql.endsWith("(\"ID\")"));
    // CLOB does not match even itself, while number(10,0) matches its upper-case spelling.
    EXPECT_FALSE(oracle.ForeignKeyTypesMatch("CLOB", "CLOB"));
    EXPECT_FALSE(oracle.ForeignKeyTypesMatch("number(10,0)", "varchar2(10)"));
    EXPECT_TRUE(oracle.ForeignKeyTypesMatch("number(10,0)", "NUMBER(10,0)"));
    TPostgresTableCreator postgres;
    // PostgreSQL lower-cases the constraint name and turns the blank into an underscore, but keeps
    // the referenced HR.CUSTOMERS as given and writes both actions.
    key.Name = "Fk Orders";
    EXPECT_EQ(postgres.ForeignKeySql("hr", "orders", key).Sql,
              "ALTER TABLE \"hr\".\"orders\" ADD CONSTRAINT \"fk_orders\" FOREIGN KEY (\"CUSTOMER_ID\") "
              "REFERENCES \"HR\".\"CUSTOMERS\" (\"ID\") ON DELETE SET DEFAULT ON UPDATE CASCADE");
}
