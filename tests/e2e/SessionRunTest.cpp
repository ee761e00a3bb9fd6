/*
 * Runs the program end to end on one-item sessions against a database server and checks the
 * destination rows, the log text, the exit code and the rejected-rows file. Each test builds its
 * own schema through the workspace. It then writes a session file from the workspace's logon
 * sections and a [Load] section, and runs the program with session= pointing at that file. Tests
 * that run several times rewrite the same session file before each run, and every test drops its
 * schemas at the end.
 */
#include "E2ESupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// Puts the load keys after the logon sections, one per line, and ends with a newline so the last
// key is complete.
QString Session(const e2e::Workspace& w, const QStringList& loadLines) {
    return w.LogonSections() + "[Load]\n" + loadLines.join('\n') + "\n";
}
}  // namespace

TEST(SessionRun, TableToTableLoadTypes) {
    E2E_WORKSPACE(w);
    // Row 2 holds an empty name and row 3 a NULL one, so the expected strings tell the two apart.
    // Destination row 9 exists only in the destination, and the first case removes it along with
    // the old row 1.
    w.Sql("drop schema if exists e2e_t2t cascade; create schema e2e_t2t;"
          "create table e2e_t2t.src (id int primary key, name text, amount numeric(12,2), made timestamp(6));"
          "insert into e2e_t2t.src values (1,'one',1.50,'2024-01-02 03:04:05.000007'),(2,'',NULL,NULL),"
          "(3,NULL,-3,'2024-12-31 23:59:59');"
          "create table e2e_t2t.dst (id int primary key, name text, amount numeric(12,2), made timestamp(6));"
          "insert into e2e_t2t.dst values (1,'old',0,NULL),(9,'keep',9,NULL);");
    const QStringList common = {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                "SourceSchema=e2e_t2t", "SourceTable=src", "DestSchema=e2e_t2t", "DestTable=dst",
                                "ErrorsToAllow=50"};
    // The cases run in order on the same table. After the replace, the destination already equals
    // the source, so the upsert and the update, both keyed on id, must leave all three rows
    // unchanged; amount -3 reads back as -3.00.
    struct Case { QString loadType, updateKey; QStringList expected; } cases[] = {
        {"1", "", {"1|one|1.50", "2||<null>", "3|<null>|-3.00"}},                          // Replace
        {"3", "id", {"1|one|1.50", "2||<null>", "3|<null>|-3.00"}},                        // Upsert over itself
        {"2", "id", {"1|one|1.50", "2||<null>", "3|<null>|-3.00"}},                        // Update
    };
    for (const auto& c : cases) {
        QStringList lines = common;
        lines << "LoadType=" + c.loadType;
        // Only cases that name an update key write UpdateKey; the replace case has none.
        if (!c.updateKey.isEmpty()) lines << "UpdateKey=" + c.updateKey;
        w.Write("t.uld", Session(w, lines));
        const auto run = w.Run({"session=" + w.Path("t.uld")});
        EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString() << run.StdErr.toStdString();
        EXPECT_TRUE(run.Log.contains("\tStart Convert")) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains("\tTotal Convert Records: 3")) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains("\tEnd Convert"));
        EXPECT_FALSE(run.Log.contains("\tSucceeded "));  // one item: no set summary
        // Each row comes back as id|name|amount with NULL shown as <null>, ordered by id, so the
        // result does not depend on insert order.
        EXPECT_EQ(w.Column("select id || '|' || coalesce(name, '<null>') || '|' || coalesce(amount::text, '<null>') "
                           "from e2e_t2t.dst order by id"),
                  c.expected)
            << c.loadType.toStdString();
    }
    // This runs once after all cases: the timestamp of row 1 keeps its microseconds through every
    // load.
    EXPECT_EQ(w.Column("select made::text from e2e_t2t.dst where id = 1"), QStringList{"2024-01-02 03:04:05.000007"});
    w.Sql("drop schema e2e_t2t cascade");
}

TEST(SessionRun, RejectedRowsErrorLimitAndAccounting) {
    E2E_WORKSPACE(w);
    // Every tenth id, from 10 to 250, gets a 13-character code that does not fit varchar(6). That
    // makes 25 rejected rows and 225 written ones, under the 50 errors allowed, so the run reaches
    // its end.
    w.Sql("drop schema if exists e2e_rej cascade; create schema e2e_rej;"
          "create table e2e_rej.src (id int, code text);"
          "insert into e2e_rej.src select g, case when g % 10 = 0 then 'much too long' else 'ok' || g end "
          "from generate_series(1, 250) g;"
          "create table e2e_rej.dst (id int, code varchar(6));");
    const QStringList lines = {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                               "SourceSchema=e2e_rej", "SourceTable=src", "DestSchema=e2e_rej", "DestTable=dst",
                               "LoadType=0", "ErrorsToAllow=50"};
    w.Write("r.uld", Session(w, lines));
    auto run = w.Run({"session=" + w.Path("r.uld")});
    EXPECT_NE(run.ExitCode, 0) << "an item with rejected rows is not a full success";
    const QStringList written = w.Column("select count(*) from e2e_rej.dst");
    // The rejected-rows file sits in the Tarnlight folder of the workspace's home documents and is
    // named after the destination schema and table.
    const QString bad = QDir(w.Path("home/Documents/Tarnlight")).filePath("e2e_rej.dst_bad.csv");
    // Records are separated by CR LF; skipping empty parts drops the empty piece after the last
    // separator.
    const QStringList badLines = QString::fromUtf8(testsupport::ReadAll(bad)).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(written, QStringList{"225"});
    EXPECT_EQ(badLines.size(), 25) << "rows read = rows written + rows rejected";
    EXPECT_TRUE(run.Log.contains("225 records    Elapsed: ")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(".  25 rows can not convert.")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("Please see the Bad File: " + bad + ".")) << run.Log.toStdString();

    // With an error limit of 3 the load stops right after the fourth error, row by row
    // (upsert) as with multi-row inserts, whose batches never hold more rows than the errors
    // still allowed; either way every row read is written or rejected.
    struct Limit { QString loadType; int expectedRejected, expectedRead; } limits[] = {{"3", 4, 40}, {"0", 4, 40}};
    // With a limit of 3, the errors fall on rows 10, 20, 30 and 40, so the run stops at row 40.
    // The 4 rejected rows and 36 written ones add up to the 40 expected as read.
    for (const auto& limit : limits) {
        // Truncating first makes the count after the run cover only that run's rows.
        w.Sql("truncate e2e_rej.dst");
        QStringList limited = lines;
        // Both keys are replaced in place in a copy of the first session's lines, so every other
        // key stays as it was.
        limited.replace(limited.indexOf("ErrorsToAllow=50"), "ErrorsToAllow=3");
        limited.replace(limited.indexOf("LoadType=0"), "LoadType=" + limit.loadType);
        limited << "UpdateKey=id";
        w.Write("r.uld", Session(w, limited));
        run = w.Run({"session=" + w.Path("r.uld")});
        EXPECT_TRUE(run.Log.contains("Maxinum error count (3) exceeded. ")) << run.Log.toStdString();
        const int writtenRows = w.Column("select count(*) from e2e_rej.dst").value(0).toInt();
        // The file is read at the same path as before; an expected count of 4 rather than 29 means
        // each run replaces the earlier file.
        const int rejected = int(QString::fromUtf8(testsupport::ReadAll(bad)).split("\r\n", Qt::SkipEmptyParts).size());
        EXPECT_EQ(rejected, limit.expectedRejected) << limit.loadType.toStdString();
        EXPECT_EQ(writtenRows + rejected, limit.expectedRead) << "rows read = rows written + rows rejected";
    }
    w.Sql("drop schema e2e_rej cascade");
}

// Query sessions and same-named tables of different schemas each keep a rejected-rows file of
// their own: a later run without rejected rows removes only its own earlier file.
TEST(SessionRun, RejectedRowsFilesAreNamedAfterTheirDestination) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_bf cascade; create schema e2e_bf;"
          "drop schema if exists e2e_bf1 cascade; create schema e2e_bf1;"
          "drop schema if exists e2e_bf2 cascade; create schema e2e_bf2;"
          "create table e2e_bf.src (id int, code text);"
          "insert into e2e_bf.src values (1, 'ok'), (2, 'much too long'), (3, 'ok');"
          "create table e2e_bf1.dst (id int, code varchar(6)); create table e2e_bf2.dst (id int, code text);");
    const QDir folder(w.Path("home/Documents/Tarnlight"));
    // The same query runs twice, and only the destination schema differs. Into e2e_bf1 the
    // varchar(6) column rejects id 2; into e2e_bf2 the text column takes all three rows.
    for (const char* schema : {"e2e_bf1", "e2e_bf2"}) {
        w.Write("q.ulq", Session(w, {"ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
                                     "Sql=select id, code from e2e_bf.src order by id", QString("DestSchema=") + schema,
                                     "DestTable=dst", "LoadType=0"}));
        w.Run({"session=" + w.Path("q.ulq")});
    }
    // Each value is quoted, and the file holds only the one rejected row.
    EXPECT_EQ(QString::fromUtf8(testsupport::ReadAll(folder.filePath("e2e_bf1.dst_bad.csv"))).split("\r\n", Qt::SkipEmptyParts),
              (QStringList{"\"2\",\"much too long\""}));
    EXPECT_FALSE(folder.exists("e2e_bf2.dst_bad.csv"));
    // A file named without a destination must not appear, since the query source has no table name
    // of its own.
    EXPECT_FALSE(folder.exists("_bad.csv"));
    // The run into e2e_bf2 has no rejected rows, so it writes all three rows and leaves no file of
    // its own.
    EXPECT_EQ(w.Column("select count(*) from e2e_bf2.dst"), QStringList{"3"});
    w.Sql("drop schema e2e_bf cascade; drop schema e2e_bf1 cascade; drop schema e2e_bf2 cascade");
}

// A missing destination table and a missing destination say what to do about them, rather
// than the server's bare "does not exist" or a logon failure without a hint.
TEST(SessionRun, MissingTablesAndDestinationsSayWhatToDo) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_mt cascade; create schema e2e_mt;"
          "create table e2e_mt.src (id int); insert into e2e_mt.src values (1);");
    w.Write("t.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=e2e_mt",
                                 "SourceTable=src", "DestSchema=e2e_mt", "DestTable=nosuch", "LoadType=0"}));
    const auto missingTable = w.Run({"session=" + w.Path("t.uld")});
    EXPECT_NE(missingTable.ExitCode, 0);
    EXPECT_TRUE(missingTable.Log.contains("The destination table e2e_mt.nosuch does not exist. Only many-table sessions "
                                          "create tables"))
        << missingTable.Log.toStdString();

    const QString logons = w.LogonSections();
    // Cutting the logon sections at [TargetDB] leaves the session with no target logon, while the
    // table map asks for the table to be created.
    w.Write("a.ula", logons.left(logons.indexOf("[TargetDB]")) +
                         "[Load]\nConvertType=TableSetToTableSet\nSourceType=TableSet\nDestType=TableSet\n"
                         "SourceSchema=e2e_mt\nSelectedItems=src\nDestSchema=e2e_mt\nLoadType=Append\n"
                         "TableMaps=-1;src;To Be Created\n");
    const auto noDestination = w.Run({"session=" + w.Path("a.ula")});
    EXPECT_NE(noDestination.ExitCode, 0);
    // Besides the logon failure, the log must point to a folder for saving the load scripts
    // instead.
    EXPECT_TRUE(noDestination.Log.contains("Can not logon Target DB, no cmd params, no ini values."))
        << noDestination.Log.toStdString();
    EXPECT_TRUE(noDestination.Log.contains("a folder for the load scripts (SaveToSqlFolder")) << noDestination.Log.toStdString();
    w.Sql("drop schema e2e_mt cascade");
}
