/*
 * Drives TTableInfoMapper through reader callbacks that return hand-built TTableInfo objects, then
 * checks the mapped types, defaults and indexes. The mapped result is fed into the Oracle or
 * PostgreSQL table creators so the generated SQL can be compared, and Oracle output is also passed
 * to oraclerules::TChecker under a given name-length limit. TCreateDestTableCommand runs against a
 * RecordingExecutor that keeps every statement instead of executing it, which shows the create
 * table running first and the index statements only on CreateIndexes. Tests that change [DBImport]
 * settings write config.ini into a temporary home and then load an absent file, which restores the
 * defaults before the assertions run.
 */
#include "base/UDBImportSettings.h"
#include "db/USqlExecutor.h"
#include "db/UTableInfo.h"
#include "platform/UIniFile.h"
#include "schema/SchemaTestSupport.h"
#include "schema/UCreateDestTableCommand.h"
#include "schema/UDelphiFieldTypeMap.h"
#include "schema/UOracleTableCreator.h"
#include "schema/UPostgresTableCreator.h"
#include "schema/UScriptTableBuilder.h"
#include "schema/UTableCreateHelper.h"
#include "schema/UTableInfoMapper.h"
#include "support/OracleRules.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Collects each SQL text in Scripts in call order and reports success, so tests can compare exact
// statements without a database.
class RecordingExecutor : public TSqlExecutor {
public:
    bool Execute(const QString& sql) override {
        Scripts << sql;
        return true;
    }
    // Statements passed to Execute, oldest first; tests slice it with mid() to look only at later
    // calls.
    QStringList Scripts;
};

// A PostgreSQL table as the dictionary describes it.
std::unique_ptr<TTableInfo> OrdersFromPostgres() {
    auto info = std::make_unique<TTableInfo>();
    info->Schema = "public";
    info->TableName = "orders";
    struct Column {
        const char* Name;
        const char* Type;
        const char* Default;
    };
    // Defaults are in PostgreSQL catalogue form, with casts, a sequence call and functions, so the
    // mapper's default simplification is exercised column by column.
    const Column columns[] = {
        {"id", "integer", "nextval('orders_id_seq'::regclass)"},
        {"name", "character varying(50)", "'n/a'::character varying"},
        {"body", "text", "NULL::text"},
        {"price", "numeric(12,2)", "0"},
        {"created", "timestamp without time zone", "now()"},
        {"due", "date", "'2020-01-31'::date"},
        {"flag", "boolean", "false"},
        {"token", "uuid", "gen_random_uuid()"},
    };
    for (const Column& c : columns) {
        info->FieldNames << c.Name;
        info->FieldTypes.SetValue(c.Name, c.Type);
        // "0" leaves every column nullable; the per-column "No" in IndexTypes sits beside the
        // per-index types added below under index names.
        info->NotNulls.SetValue(c.Name, "0");
        info->IndexTypes.SetValue(c.Name, "No");
        info->DefaultValues.SetValue(c.Name, c.Default);
    }
    // "-1" is the true text, matching TSessionValueCodec::BoolText(true), so only id is in the
    // key.
    info->PrimaryKeys.SetValue("id", "-1");
    // IndexColumns and IndexTypes share keys by index name; a multi-column index lists its columns
    // comma-separated in key order.
    info->IndexColumns.SetValue("uq_body", "body");
    info->IndexTypes.SetValue("uq_body", "UNIQUE");
    info->IndexColumns.SetValue("ix_name_body", "name,body");
    info->IndexTypes.SetValue("ix_name_body", "NON_UNIQUE");
    return info;
}

// Every call returns a fresh OrdersFromPostgres copy; when asked is given, "schema.table" is
// appended, so asked must outlive the returned reader, which captures the pointer.
TTableInfoReader Reader(QStringList* asked = nullptr) {
    return [asked](const QString& schema, const QString& table) {
        if (asked) *asked << schema + "." + table;
        return OrdersFromPostgres();
    };
}

}  // namespace

// Casts, quotes and wrapping parentheses are stripped and doubled quotes are undone, while
// sequence calls, non-time functions and concatenations map to "" so no default is written.
TEST(TableInfoMapper, SimplifyDefaultValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"nextval('orders_id_seq'::regclass)", ""},
        {"'abc'::character varying", "abc"},
        {"0", "0"},
        {"(0)", "0"},
        {"((1))", "1"},
        {"'-1'::integer", "-1"},
        {"now()", "now()"},  // a current-time function stays a function
        {"CURRENT_TIMESTAMP", "CURRENT_TIMESTAMP"},
        {"CURRENT_TIMESTAMP(3)", "CURRENT_TIMESTAMP(3)"},
        {"N'text'", "text"},
        {"'a(b)c'::text", "a(b)c"},
        {"'O''Brien'::text", "O'Brien"},
        {"'2020-01-31 10:00:00'::timestamp without time zone", "2020-01-31 10:00:00"},
        {"'{1,2}'::integer[]", "{1,2}"},
        {"NULL::character varying", "NULL"},
        {"false", "false"},
        {"gen_random_uuid()", ""},  // the destination cannot evaluate it
        {"'a'::text || 'b'::text", ""},
        {"(1 + 2)", "1 + 2"},
    };
    // The streamed value names the failing input, as all cases share one expectation.
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TTableInfoMapper::SimplifyDefaultValue(value), expected) << value;
}

TEST(TableInfoMapper, PostgresTableToOracle) {
    QStringList asked;
    TTableInfoMapper mapper(Reader(&asked));
    // The reader is asked for the last argument under the second, while the third and fourth give
    // the destination table and schema, so "ORDERS" in HR is built from public.orders.
    const auto info = mapper.Map("PostgreSQL", "public", "ORDERS", "HR", "Oracle", "orders");
    EXPECT_EQ(asked, QStringList{"public.orders"});
    EXPECT_EQ(info->Schema, "HR");
    EXPECT_EQ(info->TableName, "ORDERS");
    // The indexed text column gets a type Oracle can index; a CLOB would fail the CREATE INDEX.
    EXPECT_EQ(info->FieldTypes.Lines(),
              QStringList({"id=number", "name=nvarchar2(100)", "body=varchar2(4000 byte)", "price=number(12,2)",
                           "created=timestamp", "due=date", "flag=number(1)", "token=varchar2(36)"}));
    // Sequence, NULL and function defaults are gone; literals have lost casts and quotes.
    EXPECT_EQ(info->DefaultValues.Lines(),
              QStringList({"name=n/a", "price=0", "created=now()", "due=2020-01-31", "flag=false"}));
    // Both indexes survive, because neither one covers a large-object column.
    EXPECT_EQ(info->IndexColumns.Lines(), QStringList({"uq_body=body", "ix_name_body=name,body"}));

    TOracleTableCreator creator;
    creator.SetTableInfo(info.get());
    creator.BuildStatements();
    // Beyond the mapped values, the creator upper-cases and quotes names and marks the key column
    // not null. It turns now() into CURRENT_TIMESTAMP, prefixes the date literal with DATE and
    // writes false as 0. Each index name gets "_ORDERS" appended.
    EXPECT_EQ(creator.GetSQLText(),
              "create table \"HR\".\"ORDERS\" (\r\n"
              "\"ID\" number not null ,\r\n"
              "\"NAME\" nvarchar2(100) DEFAULT 'n/a' ,\r\n"
              "\"BODY\" varchar2(4000 byte),\r\n"
              "\"PRICE\" number(12,2) DEFAULT 0 ,\r\n"
              "\"CREATED\" timestamp DEFAULT CURRENT_TIMESTAMP ,\r\n"
              "\"DUE\" date DEFAULT DATE '2020-01-31' ,\r\n"
              "\"FLAG\" number(1) DEFAULT 0 ,\r\n"
              "\"TOKEN\" varchar2(36),\r\n"
              "CONSTRAINT \"PK_ORDERS\" PRIMARY KEY(\"ID\")\r\n"
              ")\r\n"
              "create unique index \"UQ_BODY_ORDERS\" on \"HR\".\"ORDERS\" (\"BODY\")\r\n"
              "create index \"IX_NAME_BODY_ORDERS\" on \"HR\".\"ORDERS\" (\"NAME\",\"BODY\")\r\n");
    // A 30-byte name limit: every table, column, key and index name above must fit within it.
    oraclerules::TChecker rules(30);
    QStringList found = rules.CheckStatement(creator.CreateTableSQL());
    // Each index statement is checked on its own, because CreateTableSQL holds only the create
    // table.
    for (const QString& sql : creator.IndexSQLs()) found << rules.CheckStatement(sql);
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString();
}

// Text key, index and update-key columns become VARCHAR2 (the source's length when it has one,
// within what an index key may take: 3000 characters of CHAR semantics would be 12,000 bytes);
// other text stays a CLOB; an index over a BLOB is dropped, as Oracle cannot build it.
TEST(TableInfoMapper, OracleKeysIndexesAndUpdateKeysNeverUseLargeObjects) {
    // Seven columns with no NotNulls or defaults; code is the key, ref and huge are each indexed,
    // and ix_pic mixes a text column with a bytea one.
    TTableInfoMapper mapper([](const QString&, const QString&) {
        auto info = std::make_unique<TTableInfo>();
        info->TableName = "docs";
        const std::pair<const char*, const char*> columns[] = {
            {"code", "text"},      {"ref", "character varying(3000)"}, {"title", "character varying()"},
            {"body", "text"},      {"pic", "bytea"},                   {"tag", "text"},
            {"huge", "character varying(9000)"}};
        for (const auto& [name, type] : columns) {
            info->FieldNames << name;
            info->FieldTypes.SetValue(name, type);
        }
        info->PrimaryKeys.SetValue("code", "-1");
        info->IndexColumns.SetValue("ix_ref", "ref");
        info->IndexTypes.SetValue("ix_ref", "NON_UNIQUE");
        info->IndexColumns.SetValue("ix_pic", "tag,pic");
        info->IndexTypes.SetValue("ix_pic", "NON_UNIQUE");
        info->IndexColumns.SetValue("ix_huge", "huge");
        info->IndexTypes.SetValue("ix_huge", "NON_UNIQUE");
        return info;
    });
    // title becomes an update key, so it must be a VARCHAR2 even though its source type carries no
    // length.
    mapper.SetKeyColumns({"title"});
    const auto info = mapper.Map("PostgreSQL", "public", "DOCS", "HR", "Oracle", "docs");
    // ref's 3000 and huge's 9000 both land on 4000 bytes, and the untyped length of title also
    // gets 4000, while unindexed text stays clob.
    EXPECT_EQ(info->FieldTypes.Lines(),
              QStringList({"code=varchar2(4000 byte)", "ref=varchar2(4000 byte)", "title=varchar2(4000 byte)",
                           "body=clob", "pic=blob", "tag=clob", "huge=varchar2(4000 byte)"}));
    // ix_pic is removed whole, with its tag column, because it contains the blob column pic.
    EXPECT_EQ(info->IndexColumns.Lines(), QStringList({"ix_ref=ref", "ix_huge=huge"}));

    TOracleTableCreator creator;
    creator.SetTableInfo(info.get());
    creator.BuildStatements();
    // With no argument the checker uses its default name limit.
    oraclerules::TChecker rules;
    QStringList found = rules.CheckStatement(creator.CreateTableSQL());
    for (const QString& sql : creator.IndexSQLs()) found << rules.CheckStatement(sql);
    // An update whose where clause compares title, the update-key column, is checked, so a CLOB
    // type for title would be reported here.
    found << rules.CheckStatement("update \"HR\".\"DOCS\" set \"body\"=:p_body_0\r\nwhere \"title\"=:p_title_0 ");
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString() << creator.GetSQLText().toStdString();
}

TEST(TableInfoMapper, SameDatabaseOnlySimplifiesDefaultsAndFixesTypes) {
    TTableInfoMapper mapper([](const QString&, const QString&) {
        auto info = OrdersFromPostgres();
        // An empty precision and scale, "numeric(,)", is reduced to the bare type name.
        info->FieldTypes.SetValue("price", "numeric(,)");
        info->AutoIncrements.SetValue("flag", "true");
        return info;
    });
    // "PostgreSQL" to "Postgres" counts as the same database, so types pass through unchanged
    // apart from the repair of malformed ones.
    const auto info = mapper.Map("PostgreSQL", "public", "orders_copy", "archive", "Postgres", "orders");
    EXPECT_EQ(info->FieldTypes.Value("name"), "character varying(50)");
    EXPECT_EQ(info->FieldTypes.Value("price"), "numeric");
    EXPECT_EQ(info->FieldTypes.Value("token"), "uuid");
    EXPECT_EQ(info->DefaultValues.Value("body"), "NULL");  // a NULL default is only dropped across databases
    EXPECT_EQ(info->IndexColumns.Count(), 2);
    EXPECT_TRUE(info->PrimaryKeys.BoolValue("flag"));  // auto-increment columns join the key
}

// PostgreSQL into PostgreSQL, a default that calls a function or computes was once dropped:
// the created table lacked it. It is kept as written; a sequence or an object of the source's
// schema, which the destination may lack, is not.
TEST(TableInfoMapper, SameDatabaseKeepsFunctionAndExpressionDefaultsAsWritten) {
    // One default per case, mapped into a one-column table and checked in the PostgreSQL creator's
    // output.
    struct TCase {
        const char* Default;
        const char* Type;
        const char* Clause;  // empty: no default
    };
    // Defaults tied to the source schema, such as a sequence in src or a function in src, are
    // dropped. A cast to a src type loses only the cast, while built-in casts on empty strings are
    // kept.
    const TCase cases[] = {
        {"gen_random_uuid()", "uuid", " DEFAULT gen_random_uuid() "},
        {"lower('ABC'::text)", "text", " DEFAULT lower('ABC'::text) "},
        {"(7 * 6)", "integer", " DEFAULT (7 * 6) "},
        {"'it''s'::text", "text", " DEFAULT 'it''s' "},
        {"42", "integer", " DEFAULT 42 "},
        {"now()", "timestamp without time zone", " DEFAULT now() "},
        {"nextval('src.gen_seq'::regclass)", "integer", ""},
        {"src.next_code()", "text", ""},
        {"'sad'::src.mood", "text", " DEFAULT 'sad' "},
        {"''::character varying", "character varying(30)", " DEFAULT ''::character varying "},
        {"''::text", "text", " DEFAULT ''::text "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Default);
        // A new mapper per case; the lambda captures c by reference and is used before the loop
        // moves on.
        TTableInfoMapper mapper([&](const QString&, const QString&) {
            auto info = std::make_unique<TTableInfo>();
            info->FieldNames = {"c"};
            info->FieldTypes.Add(QString("c=") + c.Type);
            info->DefaultValues.Add(QString("c=") + c.Default);
            return info;
        });
        // The source schema "src" differs from the destination "dst", which is what makes the
        // src-qualified defaults droppable.
        const auto info = mapper.Map("PostgreSQL", "src", "t", "dst", "Postgres", "t");
        TPostgresTableCreator creator;
        creator.SetTableInfo(info.get());
        creator.BuildStatements();
        const QString sql = creator.CreateTableSQL();
        // An empty Clause means the statement must contain no DEFAULT at all.
        if (*c.Clause)
            EXPECT_TRUE(sql.contains(c.Clause)) << sql.toStdString();
        else
            EXPECT_FALSE(sql.contains("DEFAULT")) << sql.toStdString();
    }
}

TEST(FieldKindTypes, ProposalsForQueryColumns) {
    TDelphiFieldTypeMap map;
    // With no destination type set, no proposal is made.
    EXPECT_EQ(map.GetTypeForFieldKind("ftString"), "");
    map.SetDestDBType("Oracle");
    const std::pair<const char*, const char*> oracle[] = {
        {"ftString", "varchar2(255)"}, {"ftWideString", "nvarchar2(255)"}, {"ftMemo", "clob"},
        {"ftBoolean", "number(1)"},    {"ftFloat", "number"},              {"ftDateTime", "date"},
        {"ftLargeint", "number"},      {"ftSmallint", "varchar2(255)"},    {"ftFMTBcd", "varchar2(255)"},
    };
    // ftSmallint and ftFMTBcd get the same varchar2(255) as ftString, unlike ftLargeint, which
    // gets number.
    for (const auto& [kind, type] : oracle) EXPECT_EQ(map.GetTypeForFieldKind(kind), type) << kind;
    map.SetDestDBType("PostgreSQL");
    EXPECT_EQ(map.GetTypeForFieldKind("ftLargeint"), "bigint");
    EXPECT_EQ(map.GetTypeForFieldKind("ftBlob"), "bytea");

    testsupport::TempHome home;
    // DefaultFieldType replaces the proposal for ftString only; ftWideString keeps nvarchar2(255),
    // as the checks below show.
    testsupport::WriteAll(home.FilePath("config.ini"), "[DBImport]\nDefaultFieldType=varchar2(4000)\n");
    TDBImportSettings::Load(TIniFile(home.FilePath("config.ini")));
    map.SetDestDBType("Oracle");
    const QString string = map.GetTypeForFieldKind("ftString");
    const QString wide = map.GetTypeForFieldKind("ftWideString");
    // Loading an absent file restores the default settings before the assertions, so a failure
    // leaves no setting behind for later tests.
    TDBImportSettings::Load(TIniFile(home.FilePath("absent.ini")));
    EXPECT_EQ(string, "varchar2(4000)");
    EXPECT_EQ(wide, "nvarchar2(255)");

    TTableCreateHelper helper;
    // Each entry is "column=field kind"; the proposals keep the column order.
    helper.BuildFromFieldKinds(TNameValueList(QStringList{"total=ftFloat", "label=ftWideString", "at=ftDateTime"}),
                               "Oracle");
    EXPECT_EQ(helper.ProposedTypes.Lines(), QStringList({"total=number", "label=nvarchar2(255)", "at=date"}));
}

TEST(CreateDestTableCommand, FromFieldList) {
    RecordingExecutor executor;
    TCreateDestTableCommand command(&executor, "Oracle", Reader());
    TNameValueList fields;
    // A blank in the name becomes an underscore and the name is upper-cased to ORDER_ID.
    fields.Add("order id=number");
    // A field with no type gets nvarchar2(255).
    fields.Add("price");
    // The returned value is the created table's name as the destination spells it, "DATA" for
    // "Data".
    EXPECT_EQ(command.CreateFromFieldList("HR", "Data", fields), "DATA");
    // Executed statements carry no trailing line break, unlike GetSQLText's script.
    EXPECT_EQ(executor.Scripts, QStringList({"create table \"HR\".\"DATA\" (\r\n"
                                             "\"ORDER_ID\" number,\r\n"
                                             "\"PRICE\" nvarchar2(255)\r\n"
                                             ")"}));
}

TEST(CreateDestTableCommand, FromSourceTableIndexesLater) {
    RecordingExecutor executor;
    TCreateDestTableCommand command(&executor, "Oracle", Reader());
    // Only the create table runs here; the index statements are kept for a later CreateIndexes.
    EXPECT_EQ(command.CreateFromSourceTable("PostgreSQL", "public", "ORDERS", "HR", "Oracle", "orders"), "ORDERS");
    ASSERT_EQ(executor.Scripts.size(), 1);
    EXPECT_TRUE(executor.Scripts[0].startsWith("create table \"HR\".\"ORDERS\""));
    // CreateIndexes runs the pending index statements of the last table made from a source table,
    // in the source's index order.
    command.CreateIndexes();
    EXPECT_EQ(executor.Scripts.mid(1),
              QStringList({"create unique index \"UQ_BODY_ORDERS\" on \"HR\".\"ORDERS\" (\"BODY\")",
                           "create index \"IX_NAME_BODY_ORDERS\" on \"HR\".\"ORDERS\" (\"NAME\",\"BODY\")"}));

    // A table made from a field list has no index statements to run afterwards.
    command.CreateFromFieldList("HR", "T2", TNameValueList(QStringList{"a=number"}));
    // After a field-list table, CreateIndexes runs nothing, so the ORDERS indexes are not run
    // again.
    const qsizetype before = executor.Scripts.size();
    command.CreateIndexes();
    EXPECT_EQ(executor.Scripts.size(), before);
}

namespace {
// A PostgreSQL table of long lower-case names: a key, a unique index and a plain index.
std::unique_ptr<TTableInfo> LongNamedSource(const QString&, const QString&) {
    auto info = std::make_unique<TTableInfo>();
    // At 40 bytes, both long names exceed a 30-byte limit and must be cut.
    const QString key = "order_identifier_of_the_customer_account";   // 40 bytes
    const QString code = "customer_reference_code_as_printed_on_it";  // 40 bytes
    const QString note = "n";
    for (const QString& name : {key, code, note}) {
        info->FieldNames << name;
        info->FieldTypes.SetValue(name, name == key ? "integer" : "character varying(40)");
        // "0" keeps code and n out of the key, so only key becomes the primary key.
        info->PrimaryKeys.SetValue(name, name == key ? "-1" : "0");
    }
    // A 36-byte index name, which is also over 30 before the table suffix is added.
    info->IndexColumns.SetValue("customer_reference_code_unique_index", code);
    info->IndexTypes.SetValue("customer_reference_code_unique_index", "UNIQUE");
    info->IndexColumns.SetValue("ix_note_and_code", note + "," + code);
    info->IndexTypes.SetValue("ix_note_and_code", "NON_UNIQUE");
    return info;
}
}  // namespace

// A table an offline script creates follows the creator's rule for Oracle names (upper case,
// as Oracle reads unquoted names) in the table, its columns and its index and key columns.
// Names are cut to 128 bytes, or to 30 with [DBImport] ScriptNameBytes=30 in config.ini; the
// index statements then name the cut columns.
TEST(ScriptTableBuilder, OracleNamesTakeOraclesCaseAndTheConfiguredLength) {
    // The same build with the default limit of 128 bytes and with the configured 30.
    for (const int bytes : {128, 30}) {
        SCOPED_TRACE(bytes);
        testsupport::TempHome home;
        // For 128 the section is present but empty, so the default applies.
        testsupport::WriteAll(home.FilePath("config.ini"), bytes == 30 ? "[DBImport]\nScriptNameBytes=30\n" : "[DBImport]\n");
        TDBImportSettings::Load(TIniFile(home.FilePath("config.ini")));
        TScriptTableBuilder builder("Oracle");
        const TScriptTable table =
            builder.FromSourceTable(&LongNamedSource, "PostgreSQL", "public", "comp", "hr", "comp_with_a_long_table_name_over_30");
        // Restores the default settings right after the build; the table already holds its names,
        // as the check of 128 confirms.
        TDBImportSettings::Load(TIniFile(home.FilePath("absent.ini")));
        EXPECT_EQ(TDBImportSettings::ScriptNameBytes(), 128);

        // left(bytes) cuts only when the limit is 30, since these ASCII names are one byte per
        // character.
        const QString tableName = QString("COMP_WITH_A_LONG_TABLE_NAME_OVER_30").left(bytes);
        EXPECT_EQ(table.Schema, "HR");
        EXPECT_EQ(table.TableName, tableName);
        const QString key = QString("ORDER_IDENTIFIER_OF_THE_CUSTOMER_ACCOUNT").left(bytes);
        const QString code = QString("CUSTOMER_REFERENCE_CODE_AS_PRINTED_ON_IT").left(bytes);
        EXPECT_EQ(table.FieldNames, QStringList({key, code, "N"}));
        // FieldFor maps a source column name to its created, possibly cut, name.
        EXPECT_EQ(table.FieldFor("customer_reference_code_as_printed_on_it"), code);
        EXPECT_TRUE(table.CreateTableSql.startsWith("create table \"HR\".\"" + tableName + "\" (")) << table.CreateTableSql.toStdString();
        EXPECT_TRUE(table.CreateTableSql.contains(" PRIMARY KEY(\"" + key + "\")")) << table.CreateTableSql.toStdString();
        ASSERT_EQ(table.IndexSqls.size(), 2);
        EXPECT_TRUE(table.IndexSqls[0].endsWith("(\"" + code + "\")")) << table.IndexSqls[0].toStdString();
        EXPECT_TRUE(table.IndexSqls[1].endsWith("(\"N\",\"" + code + "\")")) << table.IndexSqls[1].toStdString();

        // Whatever the names, Oracle of that limit takes every statement: the index and key
        // names are cut as well.
        oraclerules::TChecker rules(bytes);
        // The whole script of header and trailer text is checked, including the key constraint and
        // the index names.
        QStringList found = rules.CheckScript(table.HeaderText() + table.TrailerText());
        EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString() << "\n"
                                     << (table.HeaderText() + table.TrailerText()).toStdString();
        for (const QString& sql : table.IndexSqls) {
            // The index name is the fourth blank-separated word of "create unique index NAME" and
            // the third of "create index NAME", with its quotes removed.
            const QString indexName =
                sql.section(' ', sql.startsWith("create unique") ? 3 : 2, sql.startsWith("create unique") ? 3 : 2).remove(u'"');
            // The length is compared in UTF-8 bytes, the unit of the limit.
            EXPECT_LE(indexName.toUtf8().size(), bytes) << sql.toStdString();
        }
    }
}
