// Tables created on the destination keep the source's shape where the destination can hold it
// (NOT NULL, the key in its column order, one index per column list), and every name they get is
// one the destination takes, once per run.
#include "base/ULog.h"
#include "base/UMemoryLogAppender.h"
#include "db/USqlExecutor.h"
#include "db/UTableInfo.h"
#include "schema/SchemaTestSupport.h"
#include "schema/UCreateDestTableCommand.h"
#include "schema/UNameRegistry.h"
#include "schema/UOracleKeyColumns.h"
#include "schema/UOracleTableCreator.h"
#include "schema/UPostgresTableCreator.h"
#include "schema/UScriptTableBuilder.h"
#include "schema/UTableInfoMapper.h"
#include "support/OracleRules.h"

#include <gtest/gtest.h>

namespace {

struct TCol {
    QString Name;
    QString Type;
    bool NotNull = false;
};

// A table of the given columns; `key` lists the key columns in key order.
TTableInfo Table(const QString& schema, const QString& name, std::initializer_list<TCol> columns,
                 const QStringList& key = {}) {
    TTableInfo info;
    info.Schema = schema;
    info.TableName = name;
    for (const TCol& c : columns) {
        info.FieldNames << c.Name;
        info.FieldTypes.SetValue(c.Name, c.Type);
        info.NotNulls.SetValue(c.Name, c.NotNull ? "-1" : "0");
        info.IndexTypes.SetValue(c.Name, "No");
    }
    for (const QString& column : key) info.PrimaryKeys.SetValue(column, "-1");
    return info;
}

void AddIndex(TTableInfo& info, const QString& name, const QString& columns, bool unique) {
    info.IndexColumns.SetValue(name, columns);
    info.IndexTypes.SetValue(name, unique ? "UNIQUE" : "NON_UNIQUE");
}

QStringList Build(TTableCreator& creator, const TTableInfo& info) {
    const TTableInfoInUse inUse(creator, info);
    creator.BuildStatements();
    return QStringList{creator.CreateTableSQL()} + creator.IndexSQLs();
}

QStringList Check(oraclerules::TChecker& rules, const QStringList& statements) {
    QStringList found;
    for (const QString& sql : statements) found << rules.CheckStatement(sql);
    return found;
}

std::string Text(const QStringList& statements) { return statements.join("\n").toStdString(); }

struct TCapturedLog {
    TCapturedLog() : Appender(0, TLogLevel::Info) { TLog::GetLogger().AddAppender(&Appender); }
    ~TCapturedLog() { TLog::GetLogger().RemoveAppender(&Appender); }
    QString Text() const { return Appender.GetText(); }
    TMemoryLogAppender Appender;
};

}  // namespace

// Oracle takes ROWID for no column, quoted or not: the column is created as ROWID_, the rows
// are written into ROWID_, and the log says so.
TEST(CreatedTableShape, RowidColumnIsRenamedOnOracle) {
    const TTableInfo info = Table("HR", "T", {{"id", "number"}, {"rowid", "nvarchar2(20)"}}, {"id"});
    TOracleTableCreator oracle;
    TCapturedLog log;
    const QStringList statements = Build(oracle, info);
    EXPECT_EQ(oracle.ColumnNames(), QStringList({"ID", "ROWID_"}));
    EXPECT_TRUE(statements[0].contains("\"ROWID_\" nvarchar2(20)")) << Text(statements);
    oraclerules::TChecker rules;
    const QStringList found = Check(rules, statements);
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString();
    EXPECT_TRUE(log.Text().contains("The column rowid of the table T is created as ROWID_")) << log.Text().toStdString();

    // A load script's rows go into the column the script creates.
    TScriptTableBuilder builder("Oracle");
    const TScriptTable table = builder.FromFields("HR", "T", {"ID", "rowid"}, TNameValueList(QStringList{"ID=number", "rowid=date"}));
    EXPECT_EQ(table.FieldsFor({"ID", "rowid"}), QStringList({"ID", "ROWID_"}));

    // PostgreSQL has no such rule.
    TPostgresTableCreator postgres;
    Build(postgres, info);
    EXPECT_EQ(postgres.ColumnNames(), QStringList({"id", "rowid"}));
}

// The source's NOT NULL columns stay NOT NULL; a column that alone forms a unique index stays
// nullable, as unique keys take any number of NULLs.
TEST(CreatedTableShape, NotNullIsKeptAndUniqueColumnsStayNullable) {
    TTableInfo info = Table("", "t", {{"id", "integer"}, {"name", "text", true}, {"code", "varchar(10)"}, {"note", "text"}},
                            {"id"});
    AddIndex(info, "uq_code", "code", true);
    TPostgresTableCreator postgres;
    EXPECT_EQ(Build(postgres, info)[0], "create table \"t\" (\r\n"
                                        "\"id\" integer not null ,\r\n"
                                        "\"name\" text not null ,\r\n"
                                        "\"code\" varchar(10),\r\n"
                                        "\"note\" text,\r\n"
                                        "CONSTRAINT \"pk_t\" PRIMARY KEY(\"id\")\r\n"
                                        ")");
    EXPECT_EQ(postgres.NotNullColumnNames(), QStringList({"id", "name"}));
    TOracleTableCreator oracle;
    Build(oracle, info);
    EXPECT_EQ(oracle.NotNullColumnNames(), QStringList({"ID", "NAME"}));
}

// PRIMARY KEY (payment_date, payment_id) stays in that order, whatever the column order.
TEST(CreatedTableShape, KeyKeepsTheSourceColumnOrder) {
    const TTableInfo info = Table("", "payment", {{"payment_id", "integer"}, {"amount", "numeric(5,2)"}, {"payment_date", "timestamp"}},
                                  {"payment_date", "payment_id"});
    TPostgresTableCreator postgres;
    EXPECT_TRUE(Build(postgres, info)[0].contains("PRIMARY KEY(\"payment_date\",\"payment_id\")")) << Text(Build(postgres, info));
    TOracleTableCreator oracle;
    EXPECT_TRUE(Build(oracle, info)[0].contains("PRIMARY KEY(\"PAYMENT_DATE\",\"PAYMENT_ID\")")) << Text(Build(oracle, info));
}

// Every index whose column list differs from the key's is created, one per column list: a
// unique and a plain index over one column give the unique one (Oracle refuses the second
// index over a column list, ORA-01408); indexes sharing a column with the key stay.
TEST(CreatedTableShape, OneIndexPerColumnList) {
    TTableInfo info = Table("", "payment", {{"payment_id", "integer"}, {"payment_date", "date"}, {"uuid", "varchar(36)"},
                                            {"customer", "integer"}},
                            {"payment_id", "payment_date"});
    AddIndex(info, "ix_uuid", "uuid", false);
    AddIndex(info, "uq_uuid", "uuid", true);
    AddIndex(info, "ix_key", "payment_id,payment_date", false);      // the key's own columns: the key indexes them
    AddIndex(info, "uq_uuid_date", "uuid,payment_date", true);       // shares a column with the key
    AddIndex(info, "ix_date", "payment_date", false);                // the key's second column alone
    AddIndex(info, "ix_date_id", "payment_date,payment_id", false);  // the key's columns in another order
    AddIndex(info, "ix_customer", "customer", false);
    AddIndex(info, "ix_customer_again", "customer", false);
    TOracleTableCreator oracle;
    const QStringList statements = Build(oracle, info);
    EXPECT_EQ(statements.mid(1), QStringList({
                                     "create unique index \"UQ_UUID_PAYMENT\" on \"PAYMENT\" (\"UUID\")",
                                     "create unique index \"UQ_UUID_DATE_PAYMENT\" on \"PAYMENT\" (\"UUID\",\"PAYMENT_DATE\")",
                                     "create index \"IX_DATE_PAYMENT\" on \"PAYMENT\" (\"PAYMENT_DATE\")",
                                     "create index \"IX_DATE_ID_PAYMENT\" on \"PAYMENT\" (\"PAYMENT_DATE\",\"PAYMENT_ID\")",
                                     "create index \"IX_CUSTOMER_PAYMENT\" on \"PAYMENT\" (\"CUSTOMER\")",
                                 }));
    oraclerules::TChecker rules;
    const QStringList found = Check(rules, statements);
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString();
}

// Two source tables whose names differ only in case, or are equal once cut to the limit, get
// tables, keys and indexes of their own names in one run; the log names every renaming.
TEST(CreatedTableShape, NamesAreUniqueInTheRun) {
    const QString longA = "observations_of_the_northern_sky_a";
    const QString longB = "observations_of_the_northern_sky_b";
    TNameRegistry names;
    TOracleTableCreator oracle;
    oracle.SetNameRegistry(&names);
    QStringList statements;
    QStringList tables;
    TCapturedLog log;
    for (const QString& name : {QString("Telescopes"), QString("telescopes"), longA, longB}) {
        TTableInfo info = Table("HR", name, {{"id", "number"}, {"name", "nvarchar2(20)"}}, {"id"});
        AddIndex(info, "ix_name", "name", false);
        statements << Build(oracle, info);
        tables << oracle.CreatedTableName();
    }
    EXPECT_EQ(tables, QStringList({"TELESCOPES", "TELESCOPES_2", "OBSERVATIONS_OF_THE_NORTHERN_S", "OBSERVATIONS_OF_THE_NORTHERN_2"}));
    oraclerules::TChecker rules(30);
    const QStringList found = Check(rules, statements);
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString() << "\n" << Text(statements);
    EXPECT_TRUE(log.Text().contains("The table telescopes is created as TELESCOPES_2")) << log.Text().toStdString();

    // A new run starts from no names.
    names.Clear();
    TTableInfo again = Table("HR", "telescopes", {{"id", "number"}}, {"id"});
    Build(oracle, again);
    EXPECT_EQ(oracle.CreatedTableName(), "TELESCOPES");

    // On PostgreSQL the tables keep their names, which differ; the index names, folded to
    // lower case, would not.
    TNameRegistry pgNames;
    TPostgresTableCreator postgres;
    postgres.SetNameRegistry(&pgNames);
    QStringList indexes;
    for (const QString& name : {QString("Telescopes"), QString("telescopes")}) {
        TTableInfo info = Table("hr", name, {{"id", "integer"}, {"name", "text"}}, {"id"});
        AddIndex(info, "ix_name", "name", false);
        indexes << Build(postgres, info).mid(1);
    }
    EXPECT_EQ(indexes, QStringList({"create index \"ix_name_telescopes\" on \"hr\".\"Telescopes\" (\"name\")",
                                    "create index \"ix_name_telescopes_2\" on \"hr\".\"telescopes\" (\"name\")"}));
}

namespace {
std::unique_ptr<TTableInfo> WideKeySource(const QString&, const QString&) {
    auto info = std::make_unique<TTableInfo>();
    const std::pair<const char*, const char*> columns[] = {
        {"a", "text"}, {"b", "text"}, {"c", "character varying(1000)"}, {"d", "character varying(1500)"},
        {"at", "timestamp with time zone"}, {"seen", "timestamp with time zone"}, {"n", "integer"},
        {"ref_at", "timestamp with time zone"}};
    for (const auto& [name, type] : columns) {
        info->FieldNames << name;
        info->FieldTypes.SetValue(name, type);
        info->NotNulls.SetValue(name, "0");
        info->IndexTypes.SetValue(name, "No");
    }
    info->PrimaryKeys.SetValue("a", "-1");
    info->PrimaryKeys.SetValue("b", "-1");
    info->IndexColumns.SetValue("uq_c_d", "c,d");
    info->IndexTypes.SetValue("uq_c_d", "UNIQUE");
    info->IndexColumns.SetValue("uq_at_n", "at,n");
    info->IndexTypes.SetValue("uq_at_n", "UNIQUE");
    info->IndexColumns.SetValue("ix_seen", "seen");
    info->IndexTypes.SetValue("ix_seen", "NON_UNIQUE");
    // Refers to a key over a time stamp with a time zone, which becomes a local one.
    info->ForeignKeys << TForeignKeyInfo{"fk_ref_at", {"ref_at"}, "public", "events", {"at"}, {}, {}};
    return info;
}
}  // namespace

// A key over two text columns would be two VARCHAR2(4000 BYTE) columns, a key of 8,000 bytes
// Oracle refuses (ORA-01450), and so would the national columns of a unique index (varchar(1500)
// is 3,000 UTF-16 units, an NCLOB, made indexable text); a time stamp with a time zone can be in no key or unique
// constraint (ORA-02329). The columns get types Oracle takes and the table is created.
TEST(CreatedTableShape, OracleKeysFitTheKeyLimitAndHoldNoTimeZone) {
    TTableInfoMapper mapper(&WideKeySource);
    TCapturedLog log;
    const auto info = mapper.Map("PostgreSQL", "public", "W", "HR", "Oracle", "w");
    EXPECT_EQ(info->FieldTypes.Lines(),
              QStringList({"a=varchar2(3000 byte)", "b=varchar2(3000 byte)", "c=nvarchar2(1500)", "d=varchar2(3000 byte)",
                           "at=timestamp with local time zone", "seen=timestamp with time zone", "n=number",
                           "ref_at=timestamp with local time zone"}));
    EXPECT_TRUE(log.Text().contains("The column a of W is created as varchar2(3000 byte) instead of varchar2(4000 byte)"))
        << log.Text().toStdString();
    EXPECT_TRUE(log.Text().contains("The column at of W is created as timestamp with local time zone")) << log.Text().toStdString();
    int keyBytes = 0;
    for (const char* column : {"a", "b"}) keyBytes += TOracleKeyColumns::KeyBytes(info->FieldTypes.Value(column));
    EXPECT_LE(keyBytes, TOracleKeyColumns::kKeyBudgetBytes);

    TOracleTableCreator creator;
    const QStringList statements = Build(creator, *info);
    oraclerules::TChecker rules;
    const QStringList found = Check(rules, statements);
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString() << "\n" << Text(statements);
}

// A query that selects a column twice creates ID and ID_2; its rows go into both, in order.
TEST(CreatedTableShape, AColumnChosenTwiceGoesIntoItsOwnColumn) {
    TScriptTableBuilder builder("Oracle");
    auto reader = [](const QString&, const QString&) {
        auto info = std::make_unique<TTableInfo>();
        for (const char* name : {"id", "name", "id"}) {
            info->FieldNames << QString(name);
            info->FieldTypes.SetValue(name, "integer");
        }
        return info;
    };
    const TScriptTable table = builder.FromSourceTable(reader, "PostgreSQL", "", "", "HR", "Q");
    EXPECT_EQ(table.FieldNames, QStringList({"ID", "NAME", "ID_2"}));
    EXPECT_EQ(table.FieldsFor({"id", "name", "id"}), QStringList({"ID", "NAME", "ID_2"}));
    EXPECT_EQ(table.FieldsFor({"name", "id"}), QStringList({"NAME", "ID"}));
}

// SQL*Plus goes on after a failed statement: without a table, every row would fail on its own.
// After the CREATE, a load script checks that the table is there (also when it was there
// before) and otherwise stops with one error naming it.
TEST(CreatedTableShape, AScriptStopsWhenItsTableCouldNotBeCreated) {
    TScriptTableBuilder builder("Oracle");
    const TScriptTable table = builder.FromFields("HR", "people", {"ID"}, TNameValueList(QStringList{"ID=number"}));
    const QString header = table.HeaderText();
    EXPECT_TRUE(header.startsWith(table.CreateTableSql + ";\r\nWHENEVER SQLERROR EXIT FAILURE ROLLBACK\r\n")) << header.toStdString();
    EXPECT_TRUE(header.contains("FROM all_tables WHERE owner = 'HR' AND table_name = 'PEOPLE'")) << header.toStdString();
    EXPECT_TRUE(header.contains("The table HR.PEOPLE could not be created; the script stops before its rows.")) << header.toStdString();
    EXPECT_TRUE(header.endsWith("/\r\nWHENEVER SQLERROR CONTINUE\r\n")) << header.toStdString();
    oraclerules::TChecker rules;
    const QStringList found = rules.CheckScript("SET DEFINE OFF\r\n" + header + "EXIT\r\n");
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString();

    // Without a schema the check looks in the schema the script runs in.
    const TScriptTable unqualified = builder.FromFields("", "t", {"ID"}, TNameValueList(QStringList{"ID=number"}));
    EXPECT_TRUE(unqualified.HeaderText().contains("owner = SYS_CONTEXT('USERENV','CURRENT_SCHEMA') AND table_name = 'T'"));

    // PostgreSQL scripts are no SQL*Plus scripts.
    TScriptTableBuilder postgres("PostgreSQL");
    EXPECT_EQ(postgres.FromFields("", "t", {"id"}, TNameValueList(QStringList{"id=integer"})).CreatedCheck, "");
}

namespace {
class TRecordingExecutor : public TSqlExecutor {
public:
    bool Execute(const QString& sql) override {
        Scripts << sql;
        return true;
    }
    QStringList Scripts;
};
}  // namespace

// On a live Oracle destination the second of two source tables whose names differ only in case
// would find the first one's table and load into it: the command knows the tables of its run.
TEST(CreatedTableShape, ALiveRunCreatesATableForEachSourceTable) {
    TRecordingExecutor executor;
    auto reader = [](const QString&, const QString& table) {
        TTableInfo info = Table("", table, {{"id", "integer"}, {"name", "text"}}, {"id"});
        AddIndex(info, "ix_" + table, "name", false);
        return std::make_unique<TTableInfo>(info);
    };
    TCreateDestTableCommand command(&executor, "Oracle", reader);
    EXPECT_FALSE(command.CreatedInThisRun("hr", "Telescopes"));
    EXPECT_EQ(command.CreateFromSourceTable("PostgreSQL", "src", "Telescopes", "hr", "Oracle", "Telescopes"), "TELESCOPES");
    command.CreateIndexes();
    EXPECT_TRUE(command.CreatedInThisRun("hr", "telescopes"));
    EXPECT_FALSE(command.CreatedInThisRun("other", "telescopes"));
    EXPECT_EQ(command.CreateFromSourceTable("PostgreSQL", "src", "telescopes", "hr", "Oracle", "telescopes"), "TELESCOPES_2");
    command.CreateIndexes();
    oraclerules::TChecker rules;
    const QStringList found = Check(rules, executor.Scripts);
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString() << "\n" << Text(executor.Scripts);

    command.BeginRun();
    EXPECT_FALSE(command.CreatedInThisRun("hr", "telescopes"));
}
