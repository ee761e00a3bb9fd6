/*
 * Checks the run report that schedulers read: the exit code for each ending, the rule that the
 * worst noted status wins, the JSON for a run with its sessions and items, and how Write replaces
 * the report file. A TRunSummary gathers statuses through Note, and Status gives the worst one
 * noted so far. ToJson takes the end time and writes status text, exit code and per-session row
 * totals from what was noted and filled in. Write puts that JSON at a path and throws when it
 * cannot, naming the path.
 */
#include "session/URunSummary.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

// Schedulers tell the endings apart by the exit code alone, and a run of many items ends as
// its worst one.
TEST(RunSummary, EachEndingHasAnExitCodeOfItsOwnAndTheWorstWins) {
    EXPECT_EQ(TRunSummary::ExitCode(TRunStatus::Success, 0), 0);
    EXPECT_EQ(TRunSummary::ExitCode(TRunStatus::Failed, 0), 1);
    EXPECT_EQ(TRunSummary::ExitCode(TRunStatus::BadInput, 0), 2);
    EXPECT_EQ(TRunSummary::ExitCode(TRunStatus::Partly, 0), 3);
    // A stopped run ends as 128 plus the signal number: SIGINT (2) gives 130 and SIGTERM (15)
    // gives 143, the usual shell convention.
    EXPECT_EQ(TRunSummary::ExitCode(TRunStatus::Stopped, SIGINT), 130);
    EXPECT_EQ(TRunSummary::ExitCode(TRunStatus::Stopped, SIGTERM), 143);

    // The cases rank the statuses Success < Partly < Failed < BadInput < Stopped. The order in
    // which they are noted does not matter, so Partly, Failed, Partly still ends as Failed, and
    // nothing noted stays Success.
    const struct {
        std::vector<TRunStatus> Noted;
        TRunStatus Expected;
    } cases[] = {
        {{}, TRunStatus::Success},
        {{TRunStatus::Partly, TRunStatus::Success}, TRunStatus::Partly},
        {{TRunStatus::Partly, TRunStatus::Failed, TRunStatus::Partly}, TRunStatus::Failed},
        {{TRunStatus::Failed, TRunStatus::BadInput}, TRunStatus::BadInput},
        {{TRunStatus::Stopped, TRunStatus::BadInput, TRunStatus::Failed}, TRunStatus::Stopped},
    };
    for (const auto& c : cases) {
        // A fresh summary for each case keeps one case's statuses from leaking into the next.
        TRunSummary summary;
        for (TRunStatus s : c.Noted) summary.Note(s);
        EXPECT_EQ(summary.Status(), c.Expected);
    }
}

TEST(RunSummary, JsonHoldsTheRunItsSessionsAndItems) {
    TRunSummary summary;
    summary.LogFile = "/var/log/t.log";
    summary.Errors << "one error";
    TSessionSummary session;
    session.File = "/data/a.uls";
    session.Kind = "TableSetToTable";
    session.Status = TRunStatus::Partly;
    TItemSummary item;
    item.Source = "public.a";
    item.Destination = "hr.t";
    item.LoadType = "Append";
    item.Status = "Partly";
    item.RowsRead = 10;
    item.RowsWritten = 7;
    item.RowsRejected = 2;
    item.RowsNotWritten = 1;
    item.Errors << "On record index 4, too long";
    item.RejectedRowsFile = "/home/u/Documents/Tarnlight/hr.t_bad.csv";
    session.Items.push_back(item);
    // The braces fill the fields in the order used above. The two empty lists leave this item with
    // no errors and no rejected-rows file, which the last check relies on.
    session.Items.push_back(TItemSummary{"public.b", "hr.t", "Append", "Success", 5, 5, 0, 0, {}, {}});
    summary.Sessions.push_back(session);
    // This Note(Partly) is what makes the run read as "rows rejected" with exit code 3 below.
    summary.Note(TRunStatus::Partly);

    // Passing Started plus 5 s as the end makes the two ISO times, with milliseconds, differ by
    // exactly 5000 ms.
    const QJsonObject run = QJsonDocument::fromJson(summary.ToJson(summary.Started.addSecs(5))).object();
    EXPECT_EQ(run["program"].toString(), "tarnlight");
    EXPECT_EQ(run["version"].toString(), TARNLIGHT_VERSION);
    EXPECT_EQ(QDateTime::fromString(run["ended"].toString(), Qt::ISODateWithMs).toMSecsSinceEpoch() -
                  QDateTime::fromString(run["started"].toString(), Qt::ISODateWithMs).toMSecsSinceEpoch(),
              5000);
    EXPECT_EQ(run["status"].toString(), "rows rejected");
    EXPECT_EQ(run["exit_code"].toInt(), 3);
    EXPECT_EQ(run["log_file"].toString(), "/var/log/t.log");
    EXPECT_EQ(run["errors"].toArray().first().toString(), "one error");
    const QJsonObject s = run["sessions"].toArray().first().toObject();
    EXPECT_EQ(s["file"].toString(), "/data/a.uls");
    EXPECT_EQ(s["kind"].toString(), "TableSetToTable");
    // The session totals add up its items: 7 + 5 = 12 rows written and 2 + 0 = 2 rows rejected.
    EXPECT_EQ(s["rows_written"].toInteger(), 12);
    EXPECT_EQ(s["rows_rejected"].toInteger(), 2);
    const QJsonArray items = s["items"].toArray();
    ASSERT_EQ(items.size(), 2);
    const QJsonObject first = items[0].toObject();
    EXPECT_EQ(first["source"].toString(), "public.a");
    EXPECT_EQ(first["destination"].toString(), "hr.t");
    EXPECT_EQ(first["load_type"].toString(), "Append");
    EXPECT_EQ(first["status"].toString(), "Partly");
    EXPECT_EQ(first["rows_read"].toInteger(), 10);
    EXPECT_EQ(first["rows_written"].toInteger(), 7);
    EXPECT_EQ(first["rows_rejected"].toInteger(), 2);
    EXPECT_EQ(first["rows_not_written"].toInteger(), 1);
    EXPECT_EQ(first["errors"].toArray().first().toString(), "On record index 4, too long");
    EXPECT_EQ(first["rejected_rows_file"].toString(), "/home/u/Documents/Tarnlight/hr.t_bad.csv");
    // Nothing rejected: no file named.
    EXPECT_TRUE(items[1].toObject()["rejected_rows_file"].isNull());
}

// The report replaces the old one as a whole, leaves nothing beside it, and a folder it
// cannot write into is named in the error.
TEST(RunSummary, WriteReplacesTheFileAtomically) {
    QTemporaryDir dir;
    const QString path = dir.filePath("run.json");
    testsupport::WriteAll(path, "{\"old\": true}");
    TRunSummary summary;
    summary.Note(TRunStatus::Failed);
    summary.Write(path, QDateTime::currentDateTime());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject run = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_FALSE(run.contains("old"));
    EXPECT_EQ(run["status"].toString(), "failed");
    // Only run.json is left in the folder, so no temporary or backup file remains beside the
    // report.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"run.json"});

    // The parent folders do not exist, so Write must throw. The path has to appear in the message
    // so that the user can see which folder was meant.
    const QString missing = dir.filePath("no/such/folder/run.json");
    try {
        summary.Write(missing, QDateTime::currentDateTime());
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
    }
}
