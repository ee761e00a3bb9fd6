/*
 * End-to-end tests that write a session file of each kind, run the converter on it and then check
 * three things: the exit code, the lines of its log and the destination rows, read back with SQL.
 * The kinds covered are a query into a table, a set of tables into one table, a set into tables of
 * their own, a struct-only load inside a workspace, and a generated batch script. Each test builds
 * its own schema, and most start from Fixture. Each test drops its schemas at the end, while
 * Fixture drops its schema before building it.
 */
#include "E2ESupport.h"

#include "app/UBatchOptions.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Builds a session file from the workspace's logon sections, followed by a [Load] section holding
// the given key=value lines, one per line.
QString Session(const e2e::Workspace& w, const QStringList& loadLines) {
    return w.LogonSections() + "[Load]\n" + loadLines.join('\n') + "\n";
}

// Drops the schema first, so one left behind by an earlier run doesn't get in the way. jan gets
// ids 1..30, feb gets ids 101..120 with every note null, and months is created empty.
void Fixture(const e2e::Workspace& w, const QString& schema) {
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  "create table %1.jan (id int, amount numeric(8,2), note text);"
                  "create table %1.feb (id int, amount numeric(8,2), note text);"
                  "insert into %1.jan select g, g * 1.5, 'jan' || g from generate_series(1, 30) g;"
                  "insert into %1.feb select g + 100, g * 2.5, null from generate_series(1, 20) g;"
                  "create table %1.months (id int, amount numeric(8,2), note text);")
              .arg(schema));
}
}  // namespace

TEST(SessionKinds, QueryWithSkipAndLimit) {
    E2E_WORKSPACE(w);
    Fixture(w, "e2e_q");
    // A Part load with SkipRows=5 and LoadRows=10 over jan's ids 1..30, ordered by id, takes ids 6
    // through 15 into months, replacing its contents (LoadType=1).
    w.Write("q.ulq", Session(w, {"ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
                                 "Sql=select id, amount, note{<br>}from e2e_q.jan order by id;", "DestSchema=e2e_q",
                                 "DestTable=months", "LoadType=1", "LoadRowsType=Part", "SkipRows=5",
                                 "LoadRows=10"}));
    const auto run = w.Run({"session=" + w.Path("q.ulq")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("Total Convert Records: 10")) << run.Log.toStdString();
    // From the trace: skipping ids 1..5 leaves 6 as the first id, and ten rows end at 15, so the
    // query returns "6-15".
    EXPECT_EQ(w.Column("select min(id) || '-' || max(id) from e2e_q.months"), QStringList{"6-15"});
    w.Sql("drop schema e2e_q cascade");
}

TEST(SessionKinds, ManyTablesIntoOne) {
    E2E_WORKSPACE(w);
    Fixture(w, "e2e_n1");
    // Both jan and feb go into the single table months.
    w.Write("s.uls", Session(w, {"ConvertType=TableSetToTable", "SourceType=TableSet", "DestType=Table",
                                 "SourceSchema=e2e_n1", "SelectedItems=jan,feb", "DestSchema=e2e_n1",
                                 "DestTable=months", "LoadType=1"}));
    const auto run = w.Run({"session=" + w.Path("s.uls")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    // The log counts 30 rows from jan plus 20 from feb, giving 50, over 2 tables.
    for (const char* line : {"\tTotal Convert Records: 50", "\tTotal 2 tables", "\tConverted 2 tables",
                             "\tSucceeded 2 tables", "\tFailed (partly) 0 tables"})
        EXPECT_TRUE(run.Log.contains(line)) << line << "\n" << run.Log.toStdString();
    // "Replace" empties the shared table once, before the first table: both months stay.
    EXPECT_EQ(w.Column("select count(*) from e2e_n1.months"), QStringList{"50"});
    w.Sql("drop schema e2e_n1 cascade");
}

TEST(SessionKinds, ManyTablesIntoTheirOwnWithTablesToBeCreated) {
    E2E_WORKSPACE(w);
    Fixture(w, "e2e_nn");
    w.Sql("drop schema if exists e2e_nn_dst cascade; create schema e2e_nn_dst;"
          "create table e2e_nn_dst.jan (id int, amount numeric(8,2), note text);");
    // TableMaps holds entries split by '|', each with a source and a destination name. jan maps to
    // the existing jan, while feb and nosuch are to be created, but nosuch isn't in the source
    // schema.
    w.Write("a.ula", Session(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                 "SourceSchema=e2e_nn", "SelectedItems=jan,feb,nosuch", "DestSchema=e2e_nn_dst",
                                 "LoadType=0", "TableMaps=-1;jan;jan|-1;feb;To Be Created|-1;nosuch;To Be Created"}));
    const auto run = w.Run({"session=" + w.Path("a.ula")});
    // nosuch fails to be set up, so the run as a whole fails even though jan and feb are copied.
    EXPECT_NE(run.ExitCode, 0) << "one of the tables does not exist";
    // The missing table could not be set up: it was never converted.
    for (const char* line : {"\tTotal Convert Records: 50", "\tTotal 3 tables", "\tConverted 2 tables",
                             "\tSucceeded 2 tables", "\tFailed (partly) 1 tables", "\tFailed (partly) tables:",
                             "\tConvert Failed"})
        EXPECT_TRUE(run.Log.contains(line)) << line << "\n" << run.Log.toStdString();
    // jan was appended (LoadType=0) into the existing empty table, so it holds all 30 rows.
    EXPECT_EQ(w.Column("select count(*) from e2e_nn_dst.jan"), QStringList{"30"});
    // feb was created and filled, and count(note) is 0 because all of feb's notes are null, giving
    // "20/0".
    EXPECT_EQ(w.Column("select count(*) || '/' || count(note) from e2e_nn_dst.feb"), QStringList{"20/0"});
    w.Sql("drop schema e2e_nn cascade; drop schema e2e_nn_dst cascade");
}

// Created tables keep defaults that draw from sequences: each table's default names a sequence
// of the destination schema (one for the two tables that share it) that goes on after the
// source's last number, so a row added after the copy gets a number no copied row holds.
TEST(SessionKinds, CreatedTablesKeepTheirSequences) {
    // Set-up trace: a takes ids 1..5 from "Shared Seq". b's single default row then takes id 6
    // from the same sequence, and n=1 from its own serial sequence.
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_sq cascade; drop schema if exists e2e_sq_dst cascade;"
          "create schema e2e_sq; create schema e2e_sq_dst;"
          "create sequence e2e_sq.\"Shared Seq\";"
          "create table e2e_sq.a (id bigint primary key default nextval('e2e_sq.\"Shared Seq\"'), note text);"
          "create table e2e_sq.b (id int default nextval('e2e_sq.\"Shared Seq\"'), n serial);"
          "insert into e2e_sq.a (note) select 'a' || g from generate_series(1, 5) g;"
          "insert into e2e_sq.b default values;");
    w.Write("a.ula", Session(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                 "SourceSchema=e2e_sq", "SelectedItems=a,b", "DestSchema=e2e_sq_dst",
                                 "LoadType=Append", "TableMaps=-1;a;To Be Created|-1;b;To Be Created"}));
    const auto run = w.Run({"session=" + w.Path("a.ula")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    // The defaults are rewritten to name the destination schema, with the quoted name "Shared Seq"
    // kept as written. b's serial column gets its own b_n_seq.
    EXPECT_EQ(w.Column("select table_name || '.' || column_name || ' ' || column_default from information_schema.columns "
                       "where table_schema = 'e2e_sq_dst' and column_default is not null order by 1"),
              (QStringList{"a.id nextval('e2e_sq_dst.\"Shared Seq\"'::regclass)",
                           "b.id nextval('e2e_sq_dst.\"Shared Seq\"'::regclass)",
                           "b.n nextval('e2e_sq_dst.b_n_seq'::regclass)"}));
    w.Sql("insert into e2e_sq_dst.a (note) values ('new'); insert into e2e_sq_dst.b default values");
    // The shared sequence goes on after 6, the last number the source used, so the new row in a
    // gets 7.
    EXPECT_EQ(w.Column("select id from e2e_sq_dst.a where note = 'new'"), QStringList{"7"});
    // The copied row keeps 6/1, and the new row in b takes id 8 from the shared sequence after a's
    // 7, and n 2 from b_n_seq.
    EXPECT_EQ(w.Column("select id || '/' || n from e2e_sq_dst.b order by n"), (QStringList{"6/1", "8/2"}));
    w.Sql("drop schema e2e_sq cascade; drop schema e2e_sq_dst cascade");
}

// struct.uld maps jan to months with LoadType=4, which is struct only, and load.uld appends feb
// into months.
TEST(SessionKinds, StructOnlyWorkspaceAndBatchScript) {
    E2E_WORKSPACE(w);
    Fixture(w, "e2e_ws");
    w.Write("struct.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                      "SourceSchema=e2e_ws", "SourceTable=jan", "DestSchema=e2e_ws",
                                      "DestTable=months", "LoadType=4"}));
    w.Write("load.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                    "SourceSchema=e2e_ws", "SourceTable=feb", "DestSchema=e2e_ws",
                                    "DestTable=months", "LoadType=0"}));
    // A workspace written on Windows, with a missing file in the middle.
    w.Write("w.txt", w.Path("struct.uld") + "\r\n" + w.Path("gone.uld") + "\r\n" + w.Path("load.uld") + "\r\n");
    // A workspace logs on once, from parameters, before its sessions run.
    const auto& pg = *w_pg;
    // The logon comes only from these parameters, since the workspace file names session files and
    // nothing else.
    auto run = w.Run({"workspace=" + w.Path("w.txt"), "postgres_server=" + pg.Host,
                      "postgres_port=" + QString::number(pg.Port), "postgres_database=" + pg.Database,
                      "postgres_username=" + pg.User, "postgres_password=" + pg.Password});
    // The missing file makes the exit code non-zero.
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.Log.contains("[error]\tsession file: " + w.Path("gone.uld") + " not exists.")) << run.Log.toStdString();
    // months holds feb's 20 rows and none of jan's, which shows that the session after the missing
    // file still ran.
    EXPECT_EQ(w.Column("select count(*) from e2e_ws.months"), QStringList{"20"}) << "struct only converts nothing";

    // A batch script made for the load session runs it again.
    TBatchOptions batch;
    // The batch script re-runs load.uld, writing its own log. The space in the script's name tests
    // a path that needs quoting.
    batch.SessionFile = w.Path("load.uld");
    batch.LogFile = w.Path("batch.log");
    batch.BatchFile = w.Path("run it.sh");
    batch.SetExePath(QStringLiteral(TARNLIGHT_EXE));
    // Writes the script, and ErrorMessage explains any refusal.
    ASSERT_TRUE(batch.ValidateAndCreate()) << batch.ErrorMessage.toStdString();
    QProcess script;
    // HOME and the XDG directories point into the workspace, so the script's run finds its files
    // there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", w.Path("home"));
    env.insert("XDG_DATA_HOME", w.Path("data"));
    env.insert("XDG_CONFIG_HOME", w.Path("config"));
    script.setProcessEnvironment(env);
    script.start(w.Path("run it.sh"), {});
    // Waits up to two minutes for the script to finish.
    ASSERT_TRUE(script.waitForFinished(120000));
    EXPECT_EQ(script.exitCode(), 0) << QString::fromLocal8Bit(script.readAllStandardError()).toStdString();
    // A second append of feb's 20 rows on top of the first 20 makes 40.
    EXPECT_EQ(w.Column("select count(*) from e2e_ws.months"), QStringList{"40"});
    // The batch log records only this run's 20 rows.
    EXPECT_TRUE(testsupport::ReadAll(w.Path("batch.log")).contains("Total Convert Records: 20"));
    w.Sql("drop schema e2e_ws cascade");
}
