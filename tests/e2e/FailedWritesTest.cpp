// Runs in which rows fail: what reaches the rejected-rows file, the log and the exit code.
#include "E2ESupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
QString Session(const e2e::Workspace& w, const QStringList& loadLines) {
    return w.LogonSections() + "[Load]\n" + loadLines.join('\n') + "\n";
}

// The rejected-rows file of a destination table, as lines (UTF-8 without a byte order mark,
// which COPY would read as part of the first value); every line must end with CR LF.
QStringList BadFileLines(const e2e::Workspace& w, const QString& table) {
    const QByteArray bytes = testsupport::ReadAll(QDir(w.Path("home/Documents/Tarnlight")).filePath(table + "_bad.csv"));
    if (bytes.isEmpty()) return {};
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    QStringList lines = QString::fromUtf8(bytes).split("\r\n");
    EXPECT_EQ(lines.takeLast(), QString()) << "the file ends with a line break";
    return lines;
}
}  // namespace

// Three rejected rows give a file of exactly three CSV records, whichever way the rows went
// in (a multi-row insert retried row by row, or one statement per row).
TEST(FailedWrites, ThreeRejectedRowsGiveThreeCsvLines) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_fw3 cascade; create schema e2e_fw3;"
          "create table e2e_fw3.src (id int, code text);"
          "insert into e2e_fw3.src select g, case when g in (4, 9, 17) then 'much \"too\" long' else 'ok' || g end "
          "from generate_series(1, 20) g;"
          "create table e2e_fw3.dst (id int primary key, code varchar(6));");
    for (const char* loadType : {"0", "3"}) {
        SCOPED_TRACE(loadType);
        w.Sql("truncate e2e_fw3.dst");
        w.Write("r.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                     "SourceSchema=e2e_fw3", "SourceTable=src", "DestSchema=e2e_fw3", "DestTable=dst",
                                     QString("LoadType=") + loadType, "UpdateKey=id", "ErrorsToAllow=50"}));
        const auto run = w.Run({"session=" + w.Path("r.uld")});
        EXPECT_NE(run.ExitCode, 0) << run.Log.toStdString();
        EXPECT_EQ(BadFileLines(w, "e2e_fw3.dst"), (QStringList{"\"4\",\"much \"\"too\"\" long\"", "\"9\",\"much \"\"too\"\" long\"",
                                                       "\"17\",\"much \"\"too\"\" long\""}));
        EXPECT_EQ(w.Column("select count(*) from e2e_fw3.dst"), QStringList{"17"});
        EXPECT_TRUE(run.Log.contains("\t17 records    Elapsed: ")) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(".  3 rows can not convert.")) << run.Log.toStdString();
        // Each failure names its own row and values.
        for (const char* id : {"4", "9", "17"})
            EXPECT_TRUE(run.Log.contains(QString("Write Data Error, at:  Row %1\r\nCol: 0  Value: %1  Length: %2\r\n")
                                             .arg(id)
                                             .arg(QString(id).size())))
                << id << "\n"
                << run.Log.toStdString();
    }
    w.Sql("drop schema e2e_fw3 cascade");
}

// A session of two tables where one rejects a row: that one is listed as failed (partly),
// the other succeeded, and the run exits non-zero.
TEST(FailedWrites, AnItemWithRejectedRowsIsPartlyFailed) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_fwp cascade; create schema e2e_fwp;"
          "drop schema if exists e2e_fwp_dst cascade; create schema e2e_fwp_dst;"
          "create table e2e_fwp.good (id int, code text); insert into e2e_fwp.good values (1, 'a'), (2, 'b');"
          "create table e2e_fwp.bad (id int, code text); insert into e2e_fwp.bad values (1, 'a'), (2, 'too long');"
          "create table e2e_fwp_dst.good (id int, code varchar(3));"
          "create table e2e_fwp_dst.bad (id int, code varchar(3));");
    w.Write("p.ula", Session(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                 "SourceSchema=e2e_fwp", "SelectedItems=good,bad", "DestSchema=e2e_fwp_dst",
                                 "LoadType=Append", "TableMaps=-1;good;good|-1;bad;bad", "ErrorsToAllow=50"}));
    const auto run = w.Run({"session=" + w.Path("p.ula")});
    EXPECT_NE(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("\tTotal Convert Records: 3")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("\tSucceeded 1 tables")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("\tFailed (partly) 1 tables")) << run.Log.toStdString();
    const QString list = run.Log.mid(run.Log.indexOf("Failed (partly) tables:"));
    EXPECT_TRUE(list.contains("bad") && !list.contains("good")) << list.toStdString();
    w.Sql("drop schema e2e_fwp cascade; drop schema e2e_fwp_dst cascade");
}

// An offline script whose last write the file system refuses (the file size limit, its
// signal ignored): the run exits non-zero, no row counts as converted that is not in the
// script, and every row read is written or rejected.
TEST(FailedWrites, AScriptWhoseLastWriteFailsExitsNonZeroWithTheRowsCounted) {
    E2E_WORKSPACE(w);
    w.Write("data/Tarnlight/config.ini", "[DBImport]\n");  // the default Oracle destination
    w.Sql("drop schema if exists e2e_fwf cascade; create schema e2e_fwf;"
          "create table e2e_fwf.items (id int, name text);"
          "insert into e2e_fwf.items select g, 'item ' || g from generate_series(1, 500) g;");
    const QString sql = w.Path("out/items.sql");
    const QString logons = w.LogonSections();
    w.Write("f.uld", logons.left(logons.indexOf("[TargetDB]")) +
                         "[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nSourceSchema=e2e_fwf\n"
                         "SourceTable=items\nDestSchema=HR\nDestTable=ITEMS\nLoadType=0\nErrorsToAllow=50\n"
                         "SaveToSqlFile=" + sql + "\n");
    const auto whole = w.Run({"session=" + w.Path("f.uld")});
    ASSERT_EQ(whole.ExitCode, 0) << whole.Log.toStdString();
    ASSERT_GT(testsupport::ReadAll(sql).size(), 16 * 1024) << "the script must not fit under the limit";

    // The limit holds for every file the program writes, but not for a pipe: the log goes to
    // standard error.
    const auto run = w.RunAfter("trap '' XFSZ; ulimit -f 16", {"logfile=/dev/stderr", "session=" + w.Path("f.uld")});
    const QString& log = run.StdErr;
    EXPECT_NE(run.ExitCode, 0) << log.toStdString();
    EXPECT_TRUE(log.contains("Cannot write \"" + sql + "\": ")) << log.toStdString();
    EXPECT_TRUE(log.contains("\t0 records    Elapsed: ")) << log.toStdString();
    EXPECT_TRUE(log.contains(".  500 rows can not convert.")) << log.toStdString();
    EXPECT_TRUE(log.contains("\tTotal Convert Records: 0")) << log.toStdString();
    EXPECT_EQ(BadFileLines(w, "hr.items").size(), 500);
    EXPECT_FALSE(testsupport::ReadAll(sql).contains("insert into")) << "no rejected row stays in the script";
    w.Sql("drop schema e2e_fwf cascade");
}

// Skipping as many rows as the source holds, or more, stops the item with the skip-rows
// message instead of converting every row.
TEST(FailedWrites, SkippingPastTheLastRowStopsWithTheSkipRowsMessage) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_fws cascade; create schema e2e_fws;"
          "create table e2e_fws.src (id int); insert into e2e_fws.src select g from generate_series(1, 50) g;"
          "create table e2e_fws.dst (id int);");
    struct TCase { int Skip; const char* Message; } cases[] = {
        {100, "Error: Skip rows (100) >= Total rows (50)"},
        {50, "Error: Skip rows (50) >= Total rows (50)"},
    };
    for (const auto& c : cases) {
        w.Write("s.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                     "SourceSchema=e2e_fws", "SourceTable=src", "DestSchema=e2e_fws", "DestTable=dst",
                                     "LoadType=1", "LoadRowsType=Part", QString("SkipRows=%1").arg(c.Skip),
                                     "LoadRows=10"}));
        const auto run = w.Run({"session=" + w.Path("s.uld")});
        EXPECT_NE(run.ExitCode, 0) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains("Convert Failed")) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(c.Message)) << run.Log.toStdString();
        EXPECT_EQ(w.Column("select count(*) from e2e_fws.dst"), QStringList{"0"});
    }
    w.Sql("drop schema e2e_fws cascade");
}

// Rows of an Update whose key matches no destination row changed nothing: they are counted
// apart, not as converted rows.
TEST(FailedWrites, UpdateRowsThatMatchNoKeyAreCountedApart) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_fwu cascade; create schema e2e_fwu;"
          "create table e2e_fwu.src (id int, name text); insert into e2e_fwu.src select g, 'new' || g from generate_series(1, 5) g;"
          "create table e2e_fwu.dst (id int primary key, name text); insert into e2e_fwu.dst values (1, 'old'), (3, 'old'), (5, 'old');");
    w.Write("u.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=e2e_fwu",
                                 "SourceTable=src", "DestSchema=e2e_fwu", "DestTable=dst", "LoadType=2", "UpdateKey=ID"}));
    const auto run = w.Run({"session=" + w.Path("u.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("\t3 records    Elapsed: ")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(".  2 rows matched no key.")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("\tTotal Convert Records: 3\n")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("\t2 rows matched no key\n")) << run.Log.toStdString();
    EXPECT_EQ(w.Column("select string_agg(id || name, ',' order by id) from e2e_fwu.dst"), QStringList{"1new1,3new3,5new5"});
    w.Sql("drop schema e2e_fwu cascade");
}

// An item whose source fails half-way has written the rows before the failure: the run's
// total counts them.
TEST(FailedWrites, TotalsCountTheRowsOfAnItemThatFailedHalfWay) {
    E2E_WORKSPACE(w);
    // The view fails at row 4501 when its rows are read; counting them computes no column.
    w.Sql("drop schema if exists e2e_fwt cascade; create schema e2e_fwt;"
          "create table e2e_fwt.t (id int); insert into e2e_fwt.t select g from generate_series(1, 5000) g;"
          "create view e2e_fwt.v as select id, 10 / (4501 - id) as x from e2e_fwt.t;"
          "create table e2e_fwt.dst (id int, x int);");
    w.Write("t.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=e2e_fwt",
                                 "SourceTable=v", "DestSchema=e2e_fwt", "DestTable=dst", "LoadType=0", "ErrorsToAllow=50"}));
    const auto run = w.Run({"session=" + w.Path("t.uld")});
    EXPECT_NE(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("division by zero")) << run.Log.toStdString();
    const QString written = w.Column("select count(*) from e2e_fwt.dst").value(0);
    EXPECT_GT(written.toInt(), 0);
    EXPECT_TRUE(run.Log.contains("\tTotal Convert Records: " + written + "\n")) << written.toStdString() << "\n"
                                                                                 << run.Log.toStdString();
    w.Sql("drop schema e2e_fwt cascade");
}
