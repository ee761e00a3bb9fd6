// Sessions that write offline Oracle load scripts: the default Oracle destination, no
// destination logon anywhere, only the source's logon in the session file.
#include "E2ESupport.h"
#include "support/OracleRules.h"


#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// The source schema of the running test: test programs run side by side, and one that drops
// the schema another is reading from makes that one fail.
QString SourceSchema() {
    // The name is lower-cased because PostgreSQL folds the unquoted name in the fixture SQL to
    // lower case, and the session file must name the same schema. Cutting the test name to 40
    // characters keeps it, with its 8-character prefix, within PostgreSQL's 63-byte limit for
    // identifiers. For example, TableToTableWithStoredFields gives
    // e2e_off_tabletotablewithstoredfields.
    return QStringLiteral("e2e_off_") +
           QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()).toLower().left(40);
}
// Numbers are written as number literals: a quoted '1.50' would depend on the session's
// NLS_NUMERIC_CHARACTERS when SQL*Plus converts it.
const QString kPeopleRows =
    "values (1,'Ann',to_date('1990-02-03','YYYY-MM-DD'),1.50) |"
    "values (2,'O''Brien',null,-20.00) |"
    "values (3,'Zoe',to_date('2001-12-31','YYYY-MM-DD'),null) ";
// The same rows into a table whose NAME the script knows as NVARCHAR2: national literals, so
// that the characters never pass through the database character set.
const QString kPeopleRowsNational =
    "values (1,N'Ann',to_date('1990-02-03','YYYY-MM-DD'),1.50) |"
    "values (2,N'O''Brien',null,-20.00) |"
    "values (3,N'Zoe',to_date('2001-12-31','YYYY-MM-DD'),null) ";

// The session file's [SourceDB] section and its settings; no [TargetDB].
QString OfflineSession(const e2e::Workspace& w, const QStringList& loadLines) {
    // Everything from [TargetDB] on is cut away, so this relies on that section coming after
    // [SourceDB]. Qt's left() with the -1 that indexOf returns when the section is absent keeps
    // the whole text. Each load line ends with "\n", the last one included.
    const QString logons = w.LogonSections();
    return logons.left(logons.indexOf("[TargetDB]")) + "[Load]\n" + loadLines.join('\n') + "\n";
}

// A workspace whose config.ini keeps the default (Oracle) destination.
void UseOracleDestination(const e2e::Workspace& w) { w.Write("data/Tarnlight/config.ini", "[DBImport]\n"); }

// The schema is dropped and made again, so a run always starts from these rows. People has a key,
// a name index whose name the scripts must carry over, a quote inside O'Brien, a null date and a
// null amount. Notes has no key and a null body.
void Fixture(const e2e::Workspace& w) {
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  "create table %1.people (id int primary key, name varchar(20) not null, born date, "
                  "amount numeric(8,2));"
                  "create index people_name on %1.people (name);"
                  "insert into %1.people values (1, 'Ann', '1990-02-03', 1.5), (2, 'O''Brien', null, -20),"
                  "(3, 'Zoe', '2001-12-31', null);"
                  "create table %1.notes (id bigint, body text);"
                  "insert into %1.notes values (7, 'first'), (8, null);")
              .arg(SourceSchema()));
}

// The script, after SQL*Plus's and Oracle's rules have been checked over it: every script a
// test reads must be one SQL*Plus runs as written.
QString Script(const QString& path) {
    // The file is read as UTF-8. Callers with a script in another encoding check it themselves, as
    // the encoding test does with Latin-1.
    const QString script = QString::fromUtf8(testsupport::ReadAll(path));
    oraclerules::TChecker rules;
    const QStringList violations = rules.CheckScript(script);
    // EXPECT rather than ASSERT: a script that breaks a rule still returns, so the test's own
    // checks on it also report.
    EXPECT_TRUE(violations.isEmpty()) << path.toStdString() << ":\n" << oraclerules::Describe(violations).toStdString();
    oraclerules::KeepForParse(rules.ScriptStatements());
    return script;
}

// The check after a CREATE TABLE that stops the script when the table is not there.
const QRegularExpression kCreatedCheck(QStringLiteral("WHENEVER SQLERROR EXIT FAILURE ROLLBACK\r\n.*?\r\nWHENEVER SQLERROR CONTINUE\r\n"),
                                       QRegularExpression::DotMatchesEverythingOption);

// The script's table and row statements, each without its final ";" and line break; the
// SQL*Plus settings before them, the check after the CREATE TABLE, the commits and the EXIT at
// the end set aside.
QStringList Statements(QString script) {
    // The CREATE TABLE check goes first. Its lazy .*? spans lines but stops at the first CONTINUE
    // after each EXIT FAILURE, and remove() takes out every match. The prologue's own CONTINUE
    // line is not touched, because no EXIT FAILURE line comes before it.
    script.remove(kCreatedCheck);
    const QString prologue = QStringLiteral("SET DEFINE OFF\r\nSET SQLBLANKLINES ON\r\nWHENEVER SQLERROR CONTINUE\r\n");
    EXPECT_TRUE(script.startsWith(prologue)) << script.left(200).toStdString();
    EXPECT_TRUE(script.endsWith(QStringLiteral("EXIT\r\n"))) << script.right(200).toStdString();
    // The prologue and EXIT are stripped only when present. A script without them fails the
    // EXPECTs above but is still split, so the later checks show what it holds.
    if (script.startsWith(prologue)) script.remove(0, prologue.size());
    if (script.endsWith(QStringLiteral("EXIT\r\n"))) script.chop(6);
    // A script body "A;\r\nCOMMIT;\r\n" splits into "A", "COMMIT" and an empty last element. That
    // element is dropped below, whether or not it was empty, and every COMMIT goes. A PL/SQL block
    // holding ";\r\n" would be cut apart here, which is why the awkward-values test takes its
    // statements from the checker instead.
    QStringList statements = script.split(QStringLiteral(";\r\n"));
    EXPECT_TRUE(statements.last().isEmpty()) << "the script ends with a statement's \";\": " << script.toStdString();
    statements.removeLast();
    statements.removeAll(QStringLiteral("COMMIT"));
    return statements;
}

void ExpectRanWithoutDestLogon(const e2e::RunResult& run) {
    // Exit code 0 together with the absent logon message shows the run never needed the
    // destination database. The log and stderr are printed on failure.
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString() << run.StdErr.toStdString();
    EXPECT_FALSE(run.Log.contains("Can not logon Target DB")) << run.Log.toStdString();
    EXPECT_FALSE(run.Log.contains("[error]")) << run.Log.toStdString();
}
}  // namespace

TEST(OfflineScript, TableToTableWithStoredFields) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    Fixture(w);
    const QString sql = w.Path("out/people.sql");
    // Each stored field is name;type;;… and fields are parted by "|". With LoadType=0 this script
    // gets no delete before its rows.
    w.Write("p.uld", OfflineSession(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                        "SourceSchema=" + SourceSchema(), "SourceTable=people", "DestSchema=HR",
                                        "DestTable=PEOPLE", "LoadType=0", "SaveToSqlFile=" + sql, "SqlToSqlEncoding=UTF-8",
                                        "DestFields=ID;NUMBER(10);;|NAME;VARCHAR2(30);;|BORN;DATE;;|"
                                        "AMOUNT;NUMBER(8,2);;"}));
    const auto run = w.Run({"session=" + w.Path("p.uld")});
    ExpectRanWithoutDestLogon(run);
    // The log line starts with a tab, so it is matched exactly as the program writes it.
    EXPECT_TRUE(run.Log.contains("\tTotal Convert Records: 3")) << run.Log.toStdString();
    const QStringList statements = Statements(Script(sql));
    // Four statements means the create and three inserts: no delete, and no index, since stored
    // fields describe columns only. The ASSERT keeps the indexing below in range.
    ASSERT_EQ(statements.size(), 4);
    // The table as the stored fields describe it, names and types as given.
    EXPECT_EQ(statements[0], "create table \"HR\".\"PEOPLE\" (\r\n\"ID\" NUMBER(10),\r\n\"NAME\" VARCHAR2(30),\r\n"
                             "\"BORN\" DATE,\r\n\"AMOUNT\" NUMBER(8,2)\r\n)");
    QStringList values;
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(statements[i].startsWith("insert into \"HR\".\"PEOPLE\" (\"ID\",\"NAME\",\"BORN\",\"AMOUNT\") \r\n"))
            << statements[i].toStdString();
        // The insert text is "...) \r\n  values (...) ". Skipping the line break and the two
        // spaces (4 characters) leaves the values part that kPeopleRows lists.
        values << statements[i].mid(statements[i].indexOf("\r\n") + 4);
    }
    // The join character must be the one kPeopleRows puts between its rows. The VARCHAR2 field
    // gives plain, not national, literals.
    EXPECT_EQ(values.join(QChar(0x7c)), kPeopleRows) << values.join(QChar(0x7c)).toStdString();
    // No backup copy is left beside the written script.
    EXPECT_FALSE(QFile::exists(sql + ".bak"));
}

// Names written in lower case, as Oracle reads unquoted names: the script creates the table and
// its columns in upper case and writes the rows into them.
TEST(OfflineScript, StoredFieldsInLowerCaseNameTheUpperCaseTable) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    Fixture(w);
    const QString sql = w.Path("people.sql");
    // LoadType=1 adds a delete before the rows. The extra entries in the NAME and BORN fields
    // ("n/a", "auto detect") leave the create statement the same as with bare fields.
    w.Write("p.uld", OfflineSession(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                        "SourceSchema=" + SourceSchema(), "SourceTable=people", "DestSchema=hr",
                                        "DestTable=people", "LoadType=1", "SaveToSqlFile=" + sql, "SqlToSqlEncoding=UTF-8",
                                        "DestFields=id;NUMBER(10);;|name;VARCHAR2(30);;n/a|born;DATE;auto detect;|"
                                        "amount;NUMBER(8,2);;"}));
    const auto run = w.Run({"session=" + w.Path("p.uld")});
    ExpectRanWithoutDestLogon(run);
    const QStringList statements = Statements(Script(sql));
    // Five is the create, the delete and three inserts. The failure message reads and checks the
    // script again.
    ASSERT_EQ(statements.size(), 5) << Script(sql).toStdString();
    EXPECT_EQ(statements[0], "create table \"HR\".\"PEOPLE\" (\r\n\"ID\" NUMBER(10),\r\n\"NAME\" VARCHAR2(30),\r\n"
                             "\"BORN\" DATE,\r\n\"AMOUNT\" NUMBER(8,2)\r\n)");
    EXPECT_EQ(statements[1], "delete from \"HR\".\"PEOPLE\"");
    QStringList values;
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(statements[i].startsWith("insert into \"HR\".\"PEOPLE\" (\"ID\",\"NAME\",\"BORN\",\"AMOUNT\") \r\n"))
            << statements[i].toStdString();
        values << statements[i].mid(statements[i].indexOf("\r\n") + 4);
    }
    EXPECT_EQ(values.join(QChar(0x7c)), kPeopleRows) << values.join(QChar(0x7c)).toStdString();
}

TEST(OfflineScript, TableToTableFromTheSourceTable) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    Fixture(w);
    const QString sql = w.Path("people.sql");
    // Without DestFields, the column types come from the source through the type map: the int key
    // becomes number not null, varchar(20) becomes nvarchar2(40), and the key becomes constraint
    // PK_PEOPLE.
    w.Write("p.uld", OfflineSession(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                        "SourceSchema=" + SourceSchema(), "SourceTable=people", "DestSchema=HR",
                                        "DestTable=PEOPLE", "LoadType=1", "SaveToSqlFile=" + sql,
                                        "SqlToSqlEncoding=UTF-8"}));
    const auto run = w.Run({"session=" + w.Path("p.uld")});
    ExpectRanWithoutDestLogon(run);
    const QStringList statements = Statements(Script(sql));
    // Six is the create, the delete, three inserts and the index.
    ASSERT_EQ(statements.size(), 6);
    // Types through the type map, the key kept, and the index after the rows.
    EXPECT_EQ(statements[0], "create table \"HR\".\"PEOPLE\" (\r\n\"ID\" number not null ,\r\n"
                             "\"NAME\" nvarchar2(40) not null ,\r\n\"BORN\" date,\r\n\"AMOUNT\" number(8,2),\r\n"
                             "CONSTRAINT \"PK_PEOPLE\" PRIMARY KEY(\"ID\")\r\n)");
    EXPECT_EQ(statements[1], "delete from \"HR\".\"PEOPLE\"");
    EXPECT_TRUE(statements[2].startsWith("insert into \"HR\".\"PEOPLE\" (\"ID\",\"NAME\",\"BORN\",\"AMOUNT\") "));
    // The index name is the source index name, then "_", then the table name.
    EXPECT_EQ(statements[5], "create index \"PEOPLE_NAME_PEOPLE\" on \"HR\".\"PEOPLE\" (\"NAME\")");
}

// With no server to create the table on, "Struct Only" gives the script of the table alone.
TEST(OfflineScript, StructOnlyWritesTheTableStatementsAndNoRows) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    Fixture(w);
    const QString sql = w.Path("people.sql");
    const QString folder = w.Path("scripts");
    // LoadType=4 on a single table and "Struct Only" by name on a table set both give statements
    // for the structure only.
    w.Write("p.uld", OfflineSession(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                        "SourceSchema=" + SourceSchema(), "SourceTable=people", "DestSchema=HR",
                                        "DestTable=PEOPLE", "LoadType=4", "SaveToSqlFile=" + sql,
                                        "SqlToSqlEncoding=UTF-8"}));
    w.Write("a.ula", OfflineSession(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                        "SourceSchema=" + SourceSchema(), "SelectedItems=people,notes", "DestSchema=HR",
                                        "LoadType=Struct Only", "SaveToSqlFolder=" + folder,
                                        "TableMaps=-1;people;To Be Created|-1;notes;To Be Created"}));
    auto run = w.Run({"session=" + w.Path("p.uld")});
    ExpectRanWithoutDestLogon(run);
    // No rows are read, so the count is 0 while the script still holds the create and the index.
    EXPECT_TRUE(run.Log.contains("\tTotal Convert Records: 0")) << run.Log.toStdString();
    const QStringList statements = Statements(Script(sql));
    ASSERT_EQ(statements.size(), 2) << Script(sql).toStdString();
    EXPECT_TRUE(statements[0].startsWith("create table \"HR\".\"PEOPLE\" (")) << statements[0].toStdString();
    EXPECT_EQ(statements[1], "create index \"PEOPLE_NAME_PEOPLE\" on \"HR\".\"PEOPLE\" (\"NAME\")");

    run = w.Run({"session=" + w.Path("a.ula")});
    ExpectRanWithoutDestLogon(run);
    EXPECT_TRUE(run.Log.contains("\tSucceeded 2 tables")) << run.Log.toStdString();
    // Notes has no key and no index, so its script holds the create alone. Its text column becomes
    // clob.
    EXPECT_EQ(Statements(Script(QDir(folder).filePath("notes.sql"))),
              QStringList{"create table \"HR\".\"NOTES\" (\r\n\"ID\" number,\r\n\"BODY\" clob\r\n)"});
    // People's structure-only script is the create and the index, as from the single-table
    // session.
    EXPECT_EQ(Statements(Script(QDir(folder).filePath("people.sql"))).size(), 2);
}

TEST(OfflineScript, QueryToTable) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    Fixture(w);
    const QString sql = w.Path("q.sql");
    // The amount is doubled in the query, so the result column is numeric without precision and
    // maps to plain number.
    w.Write("q.ulq", OfflineSession(w, {"ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
                                        "Sql=select id, name, born, amount * 2 as twice{<br>}from " + SourceSchema() +
                                            ".people order by id;",
                                        "DestSchema=HR", "DestTable=Q", "LoadType=0", "SaveToSqlFile=" + sql,
                                        "SqlToSqlEncoding=UTF-8"}));
    const auto run = w.Run({"session=" + w.Path("q.ulq")});
    ExpectRanWithoutDestLogon(run);
    const QStringList statements = Statements(Script(sql));
    // With LoadType=0 there is no delete: the create, then one insert per row in id order.
    ASSERT_EQ(statements.size(), 4);
    // The query's column types map as a table's do: varchar(20) takes 40 UTF-16 units and numeric keeps what it is.
    EXPECT_EQ(statements[0], "create table \"HR\".\"Q\" (\r\n\"ID\" number,\r\n\"NAME\" nvarchar2(40),\r\n"
                             "\"BORN\" date,\r\n\"TWICE\" number\r\n)");
    // This is the second row. -20.00 × 2 keeps the scale of 2 and gives -40.00. NAME is nvarchar2
    // here, so the name is an N'' literal.
    EXPECT_EQ(statements[2], "insert into \"HR\".\"Q\" (\"ID\",\"NAME\",\"BORN\",\"TWICE\") \r\n"
                             "  values (2,N'O''Brien',null,-40.00) ");
}

TEST(OfflineScript, TableSetToTableSetWritesOneScriptPerTable) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    Fixture(w);
    const QString folder = w.Path("scripts");
    // One script per selected table is written into the folder, each named after its source table.
    w.Write("a.ula", OfflineSession(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                        "SourceSchema=" + SourceSchema(), "SelectedItems=people,notes", "DestSchema=HR",
                                        "LoadType=0", "SaveToSqlFolder=" + folder,
                                        "TableMaps=-1;people;To Be Created|-1;notes;To Be Created"}));
    const auto run = w.Run({"session=" + w.Path("a.ula")});
    ExpectRanWithoutDestLogon(run);
    EXPECT_TRUE(run.Log.contains("\tSucceeded 2 tables")) << run.Log.toStdString();
    // QDir::Name sorts the list, so notes.sql comes first.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"notes.sql", "people.sql"}));

    const QStringList people = Statements(Script(QDir(folder).filePath("people.sql")));
    ASSERT_EQ(people.size(), 6);
    // On a table set this LoadType still puts a delete before the rows, as checked below.
    EXPECT_TRUE(people[0].startsWith("create table \"HR\".\"PEOPLE\" (\r\n\"ID\" number not null ,\r\n"))
        << people[0].toStdString();
    EXPECT_TRUE(people[0].endsWith("CONSTRAINT \"PK_PEOPLE\" PRIMARY KEY(\"ID\")\r\n)")) << people[0].toStdString();
    QStringList values;
    EXPECT_EQ(people[1], "delete from \"HR\".\"PEOPLE\"");
    // The values part starts after the line break and two spaces, as in the single-table tests.
    for (int i = 2; i < 5; ++i) values << people[i].mid(people[i].indexOf("\r\n") + 4);
    // NAME maps to nvarchar2, so the national-literal rows are expected here.
    EXPECT_EQ(values.join(QChar(0x7c)), kPeopleRowsNational) << values.join(QChar(0x7c)).toStdString();
    EXPECT_EQ(people[5], "create index \"PEOPLE_NAME_PEOPLE\" on \"HR\".\"PEOPLE\" (\"NAME\")");

    const QStringList notes = Statements(Script(QDir(folder).filePath("notes.sql")));
    // Notes has no key and no index, so nothing follows its rows. The clob body takes plain
    // literals, and its null is written as null.
    EXPECT_EQ(notes, (QStringList{"create table \"HR\".\"NOTES\" (\r\n\"ID\" number,\r\n\"BODY\" clob\r\n)",
                                  "delete from \"HR\".\"NOTES\"",
                                  "insert into \"HR\".\"NOTES\" (\"ID\",\"BODY\") \r\n  values (7,'first') ",
                                  "insert into \"HR\".\"NOTES\" (\"ID\",\"BODY\") \r\n  values (8,null) "}));
}

TEST(OfflineScript, BooleansBecomeOnesAndZerosAndTimeStampsKeepTheirFractions) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    // A fixed schema name is used here instead of SourceSchema(), and it is dropped again at the
    // end of the test.
    w.Sql("drop schema if exists off_types cascade; create schema off_types;"
          "create table off_types.flags (id int primary key, ok boolean, at timestamp(6), price numeric(10,2));"
          "insert into off_types.flags values (1, true, '2024-05-06 07:08:09.123456', 12.5), (2, false, null, null);");
    const QString sql = w.Path("flags.sql");
    w.Write("f.uld", OfflineSession(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                        "SourceSchema=off_types", "SourceTable=flags", "DestSchema=HR",
                                        "DestTable=FLAGS", "LoadType=0", "SaveToSqlFile=" + sql,
                                        "SqlToSqlEncoding=UTF-8"}));
    const auto run = w.Run({"session=" + w.Path("f.uld")});
    ExpectRanWithoutDestLogon(run);
    const QString script = Script(sql);
    // A boolean becomes number(1), true written as 1 and false as 0.
    EXPECT_TRUE(script.contains("\"OK\" number(1)")) << script.toStdString();
    EXPECT_TRUE(script.contains("values (1,1,")) << script.toStdString();
    EXPECT_TRUE(script.contains("values (2,0,null,null)")) << script.toStdString();
    EXPECT_TRUE(script.contains("2024-05-06 07:08:09.123456")) << script.toStdString();
    // A TO_DATE(to_char(...)) wrapping would cut the microseconds. The value must be written with
    // its full fraction instead.
    EXPECT_FALSE(script.contains("TO_DATE(to_char(")) << "a timestamp column keeps its fraction";
    // 12.5 in numeric(10,2) is read back as 12.50.
    EXPECT_TRUE(script.contains(",12.50)")) << script.toStdString();
    w.Sql("drop schema off_types cascade");
}

// Ordinary but awkward data: the script still runs unchanged in SQL*Plus, the text key gets a
// type Oracle can make a key of, floating-point values keep NaN and the infinities, and the
// long text and bytea values are built from pieces Oracle accepts.
TEST(OfflineScript, AwkwardValuesGiveAScriptSqlPlusRunsAsWritten) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    const QString schema = SourceSchema();
    // The note holds lines that SQL*Plus treats as commands or terminators when they stand alone:
    // a blank line, "/", ".", "host ..." and "#...". R&D holds the substitution character. The
    // script's SET DEFINE OFF and SET SQLBLANKLINES ON must keep all of them as data. Row b's
    // 10,000 characters and 50,000 bytes test the pieced forms.
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  "create table %1.awkward (code text primary key, note text, free varchar, amount float8, "
                  "ratio real, at timestamptz, pic bytea, t time, tt timetz);"
                  "create index awkward_free on %1.awkward (free);"
                  "insert into %1.awkward values "
                  "('a', E'line one\\nline two\\r\\n/\\nhost touch pwned\\n#host ls\\n\\n.', 'R&D', 'NaN', 1.5, "
                  "'2024-05-06 07:08:09.123456+02', null, '13:45:00.25', '13:45:00+05:30'),"
                  "('b', repeat('x', 10000), 'b', 'Infinity', '-Infinity', null, "
                  "(select string_agg(decode(lpad(to_hex(i % 256), 2, '0'), 'hex'), ''::bytea) "
                  " from generate_series(1, 50000) i), null, null),"
                  "('c', null, null, '-Infinity', 'NaN', null, '\\x0102', '00:00:00', null),"
                  "('d', null, null, 1e308, null, null, null, null, null);")
              .arg(schema));
    const QString sql = w.Path("awkward.sql");
    w.Write("a.uld", OfflineSession(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                        "SourceSchema=" + schema, "SourceTable=awkward", "DestSchema=HR",
                                        "DestTable=AWKWARD", "LoadType=0", "SaveToSqlFile=" + sql,
                                        "SqlToSqlEncoding=UTF-8"}));
    const auto run = w.Run({"session=" + w.Path("a.uld")});
    ExpectRanWithoutDestLogon(run);
    // Four rows are read, and none is rejected.
    EXPECT_TRUE(run.Log.contains("\tTotal Convert Records: 4")) << run.Log.toStdString();
    const QString script = Script(sql);  // checked against SQL*Plus's and Oracle's rules
    // The script is checked again only to get the checker's whole statements. Statements() would
    // split the PL/SQL blocks at their inner ";\r\n".
    oraclerules::TChecker rules;
    rules.CheckScript(script);
    const QStringList statements = rules.ScriptStatements();
    // At least the create and four row statements.
    ASSERT_GE(statements.size(), 5) << script.left(3000).toStdString();
    // Key and indexed text columns become VARCHAR2; other text stays a CLOB.
    EXPECT_TRUE(statements[0].contains("\"CODE\" varchar2(4000 byte) not null")) << statements[0].toStdString();
    EXPECT_TRUE(statements[0].contains("\"NOTE\" clob")) << statements[0].toStdString();
    EXPECT_TRUE(statements[0].contains("\"FREE\" varchar2(4000 byte)")) << statements[0].toStdString();
    EXPECT_TRUE(statements[0].contains("\"AMOUNT\" binary_double")) << statements[0].toStdString();
    EXPECT_TRUE(statements[0].contains("\"RATIO\" binary_float")) << statements[0].toStdString();
    // A time of day in an interval of less than a day; a time with its offset as text.
    EXPECT_TRUE(statements[0].contains("\"T\" interval day(0) to second(6)")) << statements[0].toStdString();
    EXPECT_TRUE(statements[0].contains("\"TT\" varchar2(32)")) << statements[0].toStdString();
    // The index name follows the same rule as for people: source index name, "_", table name.
    EXPECT_TRUE(script.contains("create index \"AWKWARD_FREE_AWKWARD\" on \"HR\".\"AWKWARD\" (\"FREE\")"));

    QMap<QString, QStringList> rows;
    // Rows are keyed by their first value, the code. A QMap would merge two rows of one code, so
    // the size check below also shows four distinct rows.
    for (const QString& statement : statements) {
        QString insert = statement;
        // A row with a large value sits inside a DECLARE block. Its insert is cut out from "insert
        // into" up to the block's first ";".
        if (insert.startsWith("DECLARE")) {
            insert = insert.mid(insert.indexOf("insert into"));
            insert = insert.left(insert.indexOf(";"));
        }
        if (!insert.startsWith("insert into")) continue;
        const QStringList values = oraclerules::InsertValues(insert);
        rows.insert(values.value(0), values);
    }
    ASSERT_EQ(rows.size(), 4) << script.left(3000).toStdString();
    EXPECT_EQ(rows["a"].value(1), "line one\nline two\r\n/\nhost touch pwned\n#host ls\n\n.");
    EXPECT_EQ(rows["a"].value(2), "R&D");
    // Non-finite floats become Oracle's BINARY_DOUBLE / BINARY_FLOAT constants, with a negative
    // infinity written as "- " and the constant.
    EXPECT_EQ(rows["a"].value(3), "BINARY_DOUBLE_NAN");
    EXPECT_EQ(rows["b"].value(1), QString(10000, QChar(u'x')));
    EXPECT_EQ(rows["b"].value(3), "BINARY_DOUBLE_INFINITY");
    EXPECT_EQ(rows["b"].value(4), "- BINARY_FLOAT_INFINITY");
    // Row b's bytea is too long for one literal, so the insert names the PL/SQL BLOB variable that
    // the block builds.
    EXPECT_EQ(rows["b"].value(6), "tl_blob1");
    EXPECT_EQ(rows["c"].value(3), "- BINARY_DOUBLE_INFINITY");
    EXPECT_EQ(rows["c"].value(4), "BINARY_FLOAT_NAN");
    // Two bytes fit in the row itself as the hex text 0102.
    EXPECT_EQ(rows["c"].value(6), "0102");
    // The d suffix makes 1e+308 a BINARY_DOUBLE literal.
    EXPECT_EQ(rows["d"].value(3), "1e+308d");
    // A time of day becomes a day-to-second interval of 0 days: 13:45:00.25 is written as
    // TO_DSINTERVAL('0 13:45:00.25...').
    EXPECT_TRUE(rows["a"].value(7).startsWith("TO_DSINTERVAL ( '0 13:45:00.25")) << rows["a"].value(7).toStdString();
    // A time with offset stays text that ends in its offset, +05:30.
    EXPECT_TRUE(rows["a"].value(8).startsWith("13:45:00") && rows["a"].value(8).endsWith("+05:30"))
        << rows["a"].value(8).toStdString();
    EXPECT_TRUE(rows["c"].value(7).startsWith("TO_DSINTERVAL ( '0 00:00:00")) << rows["c"].value(7).toStdString();
    EXPECT_EQ(rows["d"].value(7), "null");
    // The 50,000 bytes in PL/SQL pieces of 1000.
    const QString block = statements.filter("DBMS_LOB.APPEND").value(0);
    // 50,000 bytes in pieces of 1000 gives 50 appends.
    EXPECT_EQ(block.count("DBMS_LOB.APPEND(tl_blob1, HEXTORAW('"), 50);
    w.Sql(QString("drop schema %1 cascade").arg(schema));
}

// A query that selects a column twice: the table has ID and ID_2, and the rows go into both.
TEST(OfflineScript, AColumnSelectedTwiceFillsBothColumns) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    Fixture(w);
    const QString sql = w.Path("q.sql");
    w.Write("q.ulq", OfflineSession(w, {"ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
                                        "Sql=select s.id, s.name, s.id from " + SourceSchema() + ".people s order by 1",
                                        "DestSchema=HR", "DestTable=Q", "LoadType=0", "SaveToSqlFile=" + sql,
                                        "SqlToSqlEncoding=UTF-8"}));
    ExpectRanWithoutDestLogon(w.Run({"session=" + w.Path("q.ulq")}));
    const QStringList statements = Statements(Script(sql));
    ASSERT_EQ(statements.size(), 4);
    // The second ID column is named ID_2. order by 1 makes the first insert the row with id 1.
    EXPECT_EQ(statements[0], "create table \"HR\".\"Q\" (\r\n\"ID\" number,\r\n\"NAME\" nvarchar2(40),\r\n\"ID_2\" number\r\n)");
    EXPECT_EQ(statements[1], "insert into \"HR\".\"Q\" (\"ID\",\"NAME\",\"ID_2\") \r\n  values (1,N'Ann',1) ");
}

// A run of many tables into load scripts, over a schema of awkward shapes: every script passes
// Oracle's rules, read by one checker as one run (names once per schema), and the tables keep
// the source's NOT NULL, key order and indexes.
TEST(OfflineScript, TableSetScriptsKeepTheSchemaInFormsOracleTakes) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    const QString schema = SourceSchema();
    // "Telescopes" and telescopes differ only in case, so both fold to TELESCOPES in Oracle. The
    // column "rowid" clashes with Oracle's ROWID. ix_code indexes the same column as the unique
    // uq_code. The composite keys hold text and timestamptz columns. The second row's empty name
    // breaks NOT NULL once it reaches Oracle.
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  "create table %1.\"Telescopes\" (id int primary key, \"rowid\" text, name text not null, code varchar(10),"
                  " level int);"
                  "create unique index uq_code on %1.\"Telescopes\" (code);"
                  "create index ix_code on %1.\"Telescopes\" (code);"
                  "create index \"level\" on %1.\"Telescopes\" (level);"
                  "create table %1.telescopes (a text, b text, seen timestamptz, primary key (b, a));"
                  "create table %1.visits (at timestamptz, n int, note text, primary key (at, n));"
                  "insert into %1.\"Telescopes\" values (1, 'r', 'Hale', null, 3), (2, null, '', null, 4);"
                  "insert into %1.telescopes values ('x', 'y', '2024-01-02 03:04:05+02');"
                  "insert into %1.visits values ('2024-01-02 03:04:05+02', 1, 'first');")
              .arg(schema));
    const QString folder = w.Path("scripts");
    w.Write("a.ula", OfflineSession(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                        "SourceSchema=" + schema, "SelectedItems=Telescopes,telescopes,visits",
                                        "DestSchema=HR", "LoadType=0", "SaveToSqlFolder=" + folder,
                                        "TableMaps=-1;Telescopes;To Be Created|-1;telescopes;To Be Created|"
                                        "-1;visits;To Be Created"}));
    const auto run = w.Run({"session=" + w.Path("a.ula")});
    EXPECT_EQ(run.ExitCode, 3) << run.Log.toStdString();  // one row rejected, below
    EXPECT_TRUE(run.Log.contains("Succeeded 2 tables")) << run.Log.toStdString();
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // The second table to fold to TELESCOPES becomes TELESCOPES_2, file name included.
    EXPECT_EQ(files, (QStringList{"TELESCOPES_2.sql", "Telescopes.sql", "visits.sql"}));

    // A single checker reads every script in turn, so a name used twice across the scripts of this
    // one schema shows up as a violation.
    oraclerules::TChecker rules;
    QStringList found;
    QString all;
    for (const QString& file : files) {
        const QString script = QString::fromUtf8(testsupport::ReadAll(QDir(folder).filePath(file)));
        found << rules.CheckScript(script);
        oraclerules::KeepForParse(rules.ScriptStatements());
        all += script;
    }
    EXPECT_TRUE(found.isEmpty()) << oraclerules::Describe(found).toStdString() << "\n" << all.toStdString();

    // The scripts are read directly rather than through Script(), because they were already
    // checked together above.
    const QStringList first = Statements(QString::fromUtf8(testsupport::ReadAll(QDir(folder).filePath("Telescopes.sql"))));
    ASSERT_FALSE(first.isEmpty());
    // ROWID becomes ROWID_. Text with NOT NULL stays a clob not null. varchar(10) becomes
    // nvarchar2(20).
    EXPECT_EQ(first[0], "create table \"HR\".\"TELESCOPES\" (\r\n\"ID\" number not null ,\r\n\"ROWID_\" clob,\r\n"
                        "\"NAME\" clob not null ,\r\n\"CODE\" nvarchar2(20),\r\n\"LEVEL\" number,\r\n"
                        "CONSTRAINT \"PK_TELESCOPES\" PRIMARY KEY(\"ID\")\r\n)");
    EXPECT_TRUE(first.contains("create unique index \"UQ_CODE_TELESCOPES\" on \"HR\".\"TELESCOPES\" (\"CODE\")"))
        << first.join("\n").toStdString();
    // Oracle refuses a second index on a column list that already has one, so ix_code is left out.
    EXPECT_EQ(first.filter("create index \"IX_CODE").size(), 0) << first.join("\n").toStdString();
    const QStringList second = Statements(QString::fromUtf8(testsupport::ReadAll(QDir(folder).filePath("TELESCOPES_2.sql"))));
    ASSERT_FALSE(second.isEmpty());
    // The key keeps the source order B, A. The text key columns get varchar2(3000 byte) each. A
    // timestamptz outside the key keeps its time zone.
    EXPECT_EQ(second[0], "create table \"HR\".\"TELESCOPES_2\" (\r\n\"A\" varchar2(3000 byte) not null ,\r\n"
                         "\"B\" varchar2(3000 byte) not null ,\r\n\"SEEN\" timestamp with time zone,\r\n"
                         "CONSTRAINT \"PK_TELESCOPES_2\" PRIMARY KEY(\"B\",\"A\")\r\n)");
    const QStringList visits = Statements(QString::fromUtf8(testsupport::ReadAll(QDir(folder).filePath("visits.sql"))));
    ASSERT_FALSE(visits.isEmpty());
    // Oracle does not allow TIMESTAMP WITH TIME ZONE in a primary key, so a key column of that
    // kind becomes WITH LOCAL TIME ZONE.
    EXPECT_TRUE(visits[0].contains("\"AT\" timestamp with local time zone not null")) << visits[0].toStdString();
    // The empty name of the second telescope is NULL on Oracle: a rejected row saying why.
    EXPECT_TRUE(run.Log.contains("ORA-01400")) << run.Log.toStdString();
}

// A query's result columns carry their PostgreSQL types: a table made for the query gets the
// types a table of the same columns gets, not a text type for every column it cannot tell.
TEST(OfflineScript, QueryColumnsMapLikeTheColumnsOfATable) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    const QString schema = SourceSchema();
    // One table holds every type to compare. Columns tw and "TW" both fold to TW in Oracle.
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  // A query names an enum's type without its schema: a name of its own here,
                  // as other tests create types named mood side by side.
                  "create type %1.offscript_mood as enum ('sad', 'happy', 'grün');"
                  "create table %1.kinds (o oid, s smallint, n numeric(10,2), big numeric, t timestamptz, c char(5), "
                  "v varchar(30), b boolean, f float8, m %1.offscript_mood, tw text, \"TW\" time);"
                  "insert into %1.kinds values (1, 2, 3.5, 12345678901234567890, '2024-01-02 03:04:05+01', 'ab', 'x', "
                  "true, 0.5, 'happy', 'text', '12:00');")
              .arg(schema));
    // The session file name decides its kind (.uld or .ulq), and the script is written beside it
    // as that name plus ".sql". Only the create statement is returned, up to its first ";", or an
    // empty string when there is none.
    const auto createTable = [&](const QString& file, const QStringList& source) {
        const QString sql = w.Path(file + ".sql");
        w.Write(file, OfflineSession(w, QStringList{"DestType=Table", "DestSchema=HR", "DestTable=K", "LoadType=0",
                                                    "SaveToSqlFile=" + sql, "SqlToSqlEncoding=UTF-8"} +
                                            source));
        ExpectRanWithoutDestLogon(w.Run({"session=" + w.Path(file)}));
        const QString script = Script(sql);
        const qsizetype start = script.indexOf("create table");
        return start < 0 ? QString() : script.mid(start, script.indexOf(';', start) - start);
    };
    const QString fromTable = createTable("t.uld", {"ConvertType=TableToTable", "SourceType=Table",
                                                    "SourceSchema=" + schema, "SourceTable=kinds"});
    const QString fromQuery = createTable("q.ulq", {"ConvertType=QueryToTable", "SourceType=Query",
                                                    "Sql=select * from " + schema + ".kinds"});
    // This guards the equality below, which two empty strings would also pass.
    EXPECT_FALSE(fromTable.isEmpty());
    EXPECT_EQ(fromQuery, fromTable);
    // varchar2(255) would show a column typed as generic text instead of through the type map.
    EXPECT_FALSE(fromQuery.contains("varchar2(255)")) << fromQuery.toStdString();
    // An enum is text of its longest label's bytes, from a table and from a query alike.
    EXPECT_TRUE(fromTable.contains("\"M\" varchar2(5)")) << fromTable.toStdString();
    // Two columns whose names differ only in case keep a type each (once, a query's time
    // column gave its type to the text column too).
    EXPECT_TRUE(fromQuery.contains("\"TW\" clob")) << fromQuery.toStdString();
    // The time column is the second to fold to TW, so it becomes TW_2 and keeps its interval type.
    // Labels sad, happy and grün take 3, 5 and 5 bytes in UTF-8, hence the varchar2(5) above.
    EXPECT_TRUE(fromQuery.contains("\"TW_2\" interval day")) << fromQuery.toStdString();
}

// The encoding a session names for its load scripts holds for a folder of scripts as for a
// single script file.
TEST(OfflineScript, TableSetScriptsAreWrittenInTheSessionsEncoding) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    const QString schema = SourceSchema();
    // The ë is stored in the database, and its bytes in the scripts show which encoding they were
    // written in.
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  "create table %1.names (id int, name varchar(20));"
                  "insert into %1.names values (1, 'Zo\u00eb');")
              .arg(schema));
    const QString one = w.Path("one.sql"), folder = w.Path("scripts");
    w.Write("n.uld", OfflineSession(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                        "SourceSchema=" + schema, "SourceTable=names", "DestSchema=HR",
                                        "DestTable=NAMES", "LoadType=0", "SaveToSqlFile=" + one,
                                        "SqlToSqlEncoding=ANSI"}));
    w.Write("n.ula", OfflineSession(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                        "SourceSchema=" + schema, "SelectedItems=names", "DestSchema=HR",
                                        "LoadType=Append", "SaveToSqlFolder=" + folder, "SqlToSqlEncoding=ANSI",
                                        "TableMaps=-1;names;To Be Created"}));
    // The single-table session and the table-set session run in turn, each without a destination
    // logon.
    for (const char* session : {"n.uld", "n.ula"}) ExpectRanWithoutDestLogon(w.Run({"session=" + w.Path(session)}));
    const QByteArray set = testsupport::ReadAll(QDir(folder).filePath("names.sql"));
    // In a one-byte code page ë is one byte, while UTF-8 would give two.
    EXPECT_TRUE(set.contains("'Zo\xeb'")) << set.toStdString();
    EXPECT_FALSE(set.contains("\xc3\xab")) << "not UTF-8";
    // The folder script and the single script must match byte for byte, so both kinds of session
    // apply the encoding alike.
    EXPECT_EQ(set, testsupport::ReadAll(one));
    oraclerules::TChecker rules;
    // The bytes are not UTF-8, so they are read as Latin-1 before checking.
    EXPECT_TRUE(rules.CheckScript(QString::fromLatin1(set)).isEmpty());
    oraclerules::KeepForParse(rules.ScriptStatements());
    w.Sql("drop schema " + schema + " cascade");
}

// A partitioned table becomes one plain Oracle table, all its rows in its one script.
TEST(OfflineScript, APartitionedTableBecomesOnePlainTable) {
    E2E_WORKSPACE(w);
    UseOracleDestination(w);
    const QString schema = SourceSchema();
    // The rows fall into different partitions: one into pay_2023 and one into the default
    // partition.
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  "create table %1.pay (id int, at date, amount numeric(8,2), primary key (id, at)) "
                  "partition by range (at);"
                  "create table %1.pay_2023 partition of %1.pay for values from ('2023-01-01') to ('2024-01-01');"
                  "create table %1.pay_rest partition of %1.pay default;"
                  "insert into %1.pay values (1, '2023-05-01', 1.5), (2, '2030-01-01', 2.5);")
              .arg(schema));
    const QString folder = w.Path("scripts");
    w.Write("p.ula", OfflineSession(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                        "SourceSchema=" + schema, "SelectedItems=pay", "DestSchema=HR",
                                        "LoadType=Append", "SaveToSqlFolder=" + folder,
                                        "TableMaps=-1;pay;To Be Created"}));
    ExpectRanWithoutDestLogon(w.Run({"session=" + w.Path("p.ula")}));
    // The partitions get no scripts of their own.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"pay.sql"});
    const QStringList statements = Statements(Script(QDir(folder).filePath("pay.sql")));
    // Three is the create and the two rows. The key is inside the create, and Append adds no
    // delete.
    ASSERT_EQ(statements.size(), 3) << statements.join("\n").toStdString();
    EXPECT_TRUE(statements[0].startsWith("create table \"HR\".\"PAY\" (")) << statements[0].toStdString();
    EXPECT_FALSE(statements[0].contains("partition", Qt::CaseInsensitive)) << statements[0].toStdString();
    // Both rows, one from each partition, go into the one table.
    for (int i : {1, 2}) EXPECT_TRUE(statements[i].startsWith("insert into \"HR\".\"PAY\"")) << statements[i].toStdString();
    w.Sql("drop schema " + schema + " cascade");
}
