// What a command-line run tells the programs that schedule it: its exit code, the JSON report
// of summary=, the levels of its log lines, and the progress line on a terminal only.
#include "E2ESupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

namespace {
// Builds the session file text: the workspace's logon sections, then a [Load] section copying one
// table to another inside one schema, since %1 fills both SourceSchema and DestSchema. For
// example, Session(w, "e2e_rep_ok", "src", "dst") gives SourceTable=src and DestTable=dst. The
// first test expects LoadType=0 to be reported as "Append".
QString Session(const e2e::Workspace& w, const QString& schema, const QString& source, const QString& dest) {
    return w.LogonSections() +
           QStringLiteral("[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nSourceSchema=%1\n"
                          "SourceTable=%2\nDestSchema=%1\nDestTable=%3\nLoadType=0\n")
               .arg(schema, source, dest);
}

// An unreadable file gives an empty object, and so does content that does not parse as a JSON
// object. Later lookups then yield undefined values, so the EXPECTs fail with a message instead of
// the test stopping.
QJsonObject ReadJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Reaches report.sessions[0].items[0]. Each test here runs one session with one table pair, so
// that is the only item it checks.
QJsonObject FirstItem(const QJsonObject& report) {
    return report["sessions"].toArray().first().toObject()["items"].toArray().first().toObject();
}

// src: 3 rows; narrow: a destination whose note column takes 4 characters, so one row is
// rejected; big: 300,000 rows for a run long enough to be stopped.
void MakeTables(const e2e::Workspace& w, const QString& schema) {
    // Dropping and recreating the schema first keeps tables left by an earlier aborted run from
    // changing the counts. narrow's varchar(4) refuses 'three' (5 characters) but takes 'one' and
    // 'two', which gives 2 written and 1 rejected.
    w.Sql("drop schema if exists " + schema + " cascade; create schema " + schema + ";"
          "create table " + schema + ".src (id int, note text);"
          "insert into " + schema + ".src values (1, 'one'), (2, 'two'), (3, 'three');"
          "create table " + schema + ".dst (id int, note text);"
          "create table " + schema + ".narrow (id int, note varchar(4));");
}
}  // namespace

// A scheduler learnt only 0 or 1, and nothing else about the run. Now each ending has its own
// exit code and summary= writes a report of it.
TEST(RunReport, ASuccessfulRunIsReportedWithItsCounts) {
    E2E_WORKSPACE(w);
    MakeTables(w, "e2e_rep_ok");
    w.Write("ok.uld", Session(w, "e2e_rep_ok", "src", "dst"));
    const QString json = w.Path("ok.json");
    // summary= names the file that receives the JSON report; the checks below read it back.
    const auto run = w.Run({"session=" + w.Path("ok.uld"), "summary=" + json});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    const QJsonObject report = ReadJson(json);
    EXPECT_EQ(report["status"].toString(), "success");
    EXPECT_EQ(report["exit_code"].toInt(), 0);
    EXPECT_EQ(report["version"].toString(), TARNLIGHT_VERSION);
    // The test expects the report to name run.log in the workspace as the log file, because w.Run
    // is given no logfile= here.
    EXPECT_EQ(report["log_file"].toString(), w.Path("run.log"));
    EXPECT_FALSE(report["started"].toString().isEmpty());
    EXPECT_FALSE(report["ended"].toString().isEmpty());
    const QJsonObject session = report["sessions"].toArray().first().toObject();
    EXPECT_EQ(session["file"].toString(), w.Path("ok.uld"));
    EXPECT_EQ(session["kind"].toString(), "TableToTable");
    const QJsonObject item = FirstItem(report);
    // Only containment is checked for source, while destination must match exactly.
    EXPECT_TRUE(item["source"].toString().contains("e2e_rep_ok.src")) << item["source"].toString().toStdString();
    EXPECT_EQ(item["destination"].toString(), "e2e_rep_ok.dst");
    EXPECT_EQ(item["load_type"].toString(), "Append");
    EXPECT_EQ(item["status"].toString(), "Success");
    EXPECT_EQ(item["rows_read"].toInteger(), 3);
    EXPECT_EQ(item["rows_written"].toInteger(), 3);
    EXPECT_EQ(item["rows_rejected"].toInteger(), 0);
    EXPECT_EQ(item["rows_not_written"].toInteger(), 0);
    // With no rejected rows, this field must be JSON null rather than an empty string or a missing
    // key.
    EXPECT_TRUE(item["rejected_rows_file"].isNull());
    w.Sql("drop schema e2e_rep_ok cascade");
}

// Rows rejected were reported as the same exit code 1 as a run that failed.
TEST(RunReport, RejectedRowsHaveAnExitCodeOfTheirOwn) {
    E2E_WORKSPACE(w);
    MakeTables(w, "e2e_rep_part");
    w.Write("part.uld", Session(w, "e2e_rep_part", "src", "narrow"));
    const QString json = w.Path("part.json");
    const auto run = w.Run({"session=" + w.Path("part.uld"), "summary=" + json});
    // Exit code 3 separates a run with rejected rows from a failed run (1). Here one of src's
    // three rows does not fit narrow.
    EXPECT_EQ(run.ExitCode, 3) << run.Log.toStdString();
    const QJsonObject report = ReadJson(json);
    EXPECT_EQ(report["status"].toString(), "rows rejected");
    EXPECT_EQ(report["exit_code"].toInt(), 3);
    const QJsonObject item = FirstItem(report);
    EXPECT_EQ(item["status"].toString(), "Partly");
    EXPECT_EQ(item["rows_written"].toInteger(), 2);
    EXPECT_EQ(item["rows_rejected"].toInteger(), 1);
    EXPECT_FALSE(item["errors"].toArray().isEmpty());
    // The reported path must exist on disk, not just be present in the report.
    EXPECT_TRUE(QFile::exists(item["rejected_rows_file"].toString())) << item["rejected_rows_file"].toString().toStdString();
    w.Sql("drop schema e2e_rep_part cascade");
}

TEST(RunReport, AFailedRunIsReportedWithItsError) {
    E2E_WORKSPACE(w);
    MakeTables(w, "e2e_rep_fail");
    // The destination table is never created, so this run must fail rather than reject rows.
    w.Write("fail.uld", Session(w, "e2e_rep_fail", "src", "no_such_table"));
    const QString json = w.Path("fail.json");
    const auto run = w.Run({"session=" + w.Path("fail.uld"), "summary=" + json});
    EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
    const QJsonObject report = ReadJson(json);
    EXPECT_EQ(report["status"].toString(), "failed");
    EXPECT_EQ(report["exit_code"].toInt(), 1);
    // The error text may sit in the top-level errors or in an item's errors. Both are gathered
    // before searching for the table name, so either placement passes.
    QStringList errors;
    for (const QJsonValue& e : report["errors"].toArray()) errors << e.toString();
    for (const QJsonValue& s : report["sessions"].toArray())
        for (const QJsonValue& i : s.toObject()["items"].toArray())
            for (const QJsonValue& e : i.toObject()["errors"].toArray()) errors << e.toString();
    EXPECT_TRUE(errors.join('\n').contains("no_such_table")) << errors.join('\n').toStdString();
    w.Sql("drop schema e2e_rep_fail cascade");
}

TEST(RunReport, AStoppedRunIsReportedWithTheRowsItWrote) {
    E2E_WORKSPACE(w);
    MakeTables(w, "e2e_rep_stop");
    // 300,000 rows make the copy last long enough to be signalled while it is still writing.
    w.Sql("create table e2e_rep_stop.big as select g as id, 'row ' || g as note from generate_series(1, 300000) g");
    w.Write("stop.uld", Session(w, "e2e_rep_stop", "big", "dst"));
    const QString json = w.Path("stop.json");
    const QString log = w.Path("stop.log");
    // The program is started directly rather than through w.Run, so the test can signal it while
    // it runs. Its own logfile= lets the test watch its progress.
    QProcess process;
    process.setProcessEnvironment(w.ProgramEnvironment());
    process.start(QStringLiteral(TARNLIGHT_EXE), {"session=" + w.Path("stop.uld"), "summary=" + json, "logfile=" + log});
    ASSERT_TRUE(process.waitForStarted(30000));
    QElapsedTimer timer;
    timer.start();
    auto logText = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The log is polled every 20 ms until "Start Convert" appears, the process ends, or 120 s
    // pass. SIGTERM is sent in every case.
    while (!logText().contains("Start Convert") && process.state() != QProcess::NotRunning && timer.elapsed() < 120000)
        process.waitForFinished(20);
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(120000));
    // 128 + SIGTERM (15 on Linux, so 143) follows the shell convention for a process ended by a
    // signal.
    EXPECT_EQ(process.exitCode(), 128 + SIGTERM) << logText().toStdString();
    const QJsonObject report = ReadJson(json);
    EXPECT_EQ(report["status"].toString(), "stopped");
    EXPECT_EQ(report["exit_code"].toInt(), 128 + SIGTERM);
    const QJsonObject item = FirstItem(report);
    const QString written = QString::number(item["rows_written"].toInteger());
    // The reported rows_written must equal the rows actually found in dst after the stop, so the
    // report counts what the table holds.
    EXPECT_EQ(w.Column("select count(*) from e2e_rep_stop.dst"), QStringList{written});
    // Fewer than 300,000 rows shows the signal arrived mid-copy rather than after the copy
    // finished.
    EXPECT_LT(item["rows_written"].toInteger(), 300000) << "the run was not stopped";
    EXPECT_EQ(item["status"].toString(), "Stopped");
    w.Sql("drop schema e2e_rep_stop cascade");
}

// Bad input (a switch, a parameter value, a missing file) is exit code 2, refused before any
// logon, and still leaves its report.
TEST(RunReport, BadInputIsExitCodeTwoWithAReport) {
    E2E_WORKSPACE(w);
    const QString json = w.Path("bad.json");
    // Each case must be refused before logon: a missing session file, a missing workspace file, a
    // bad loglevel value, a bad progress value, and an unknown switch.
    const QStringList cases[] = {
        {"session=" + w.Path("missing.uld")},
        {"workspace=" + w.Path("missing.txt")},
        {"session=" + w.Path("missing.uld"), "loglevel=loud"},
        {"session=" + w.Path("missing.uld"), "progress=yes"},
        {"session=" + w.Path("missing.uld"), "--foo"},
    };
    for (const QStringList& args : cases) {
        // Removing the previous case's report keeps a stale file from satisfying this case's
        // checks.
        QFile::remove(json);
        const auto run = w.Run(args + QStringList{"summary=" + json});
        EXPECT_EQ(run.ExitCode, 2) << args.join(' ').toStdString() << "\n" << run.Log.toStdString();
        const QJsonObject report = ReadJson(json);
        EXPECT_EQ(report["status"].toString(), "bad input") << args.join(' ').toStdString();
        EXPECT_EQ(report["exit_code"].toInt(), 2);
        EXPECT_FALSE(report["errors"].toArray().isEmpty()) << args.join(' ').toStdString();
    }
}

// Every line of the log says its level, and loglevel chooses the lowest level written.
TEST(RunReport, LogLinesCarryTheirLevelAndLoglevelFiltersThem) {
    E2E_WORKSPACE(w);
    MakeTables(w, "e2e_rep_log");
    w.Write("part.uld", Session(w, "e2e_rep_log", "src", "narrow"));
    auto run = w.Run({"session=" + w.Path("part.uld")});
    // The level sits in brackets after a bracketed prefix and before a tab, as in "] [info]\t".
    EXPECT_TRUE(run.Log.contains("] [info]\tStart Convert")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("] [warn]\tWrite Data Error")) << run.Log.toStdString();
    EXPECT_FALSE(run.Log.contains("[debug]")) << "the default level is info";
    for (const QString& line : run.Log.split('\n')) {
        // Only lines that start with '[' and are longer than 26 characters are checked against the
        // pattern. Shorter lines and continuation lines pass unchecked.
        if (line.startsWith('[') && line.size() > 26) {
            EXPECT_TRUE(QRegularExpression("^\\[[^]]+\\] \\[(debug|info|warn|error|fatal)\\]\t").match(line).hasMatch())
                << line.toStdString();
        }
    }
    // At loglevel=warn the info lines disappear, but the warning for the rejected row stays.
    run = w.Run({"session=" + w.Path("part.uld"), "loglevel=warn"});
    EXPECT_FALSE(run.Log.contains("[info]")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("] [warn]\tWrite Data Error")) << run.Log.toStdString();
    run = w.Run({"session=" + w.Path("part.uld"), "loglevel=debug"});
    EXPECT_TRUE(run.Log.contains("] [debug]\t")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("] [info]\tStart Convert")) << run.Log.toStdString();
    w.Sql("drop schema e2e_rep_log cascade");
}

namespace {
// Runs the program with standard error on a terminal of the test's own; returns what the
// terminal received.
QString RunOnTerminal(const e2e::Workspace& w, const QStringList& arguments) {
    int master = -1, slave = -1;
    // The program writes to the slave side and the test reads the master side. If openpty fails,
    // "<no pty>" is returned, which makes every contains check in the caller fail.
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return QStringLiteral("<no pty>");
    // With the master non-blocking, read returns -1 when nothing is waiting, so drain ends instead
    // of hanging.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    QProcess process;
    process.setProcessEnvironment(w.ProgramEnvironment());
    // Opening the slave by its device name as the standard error file makes the program's standard
    // error a terminal.
    process.setStandardErrorFile(QString::fromLocal8Bit(ttyname(slave)));
    process.start(QStringLiteral(TARNLIGHT_EXE), arguments + QStringList{"logfile=" + w.Path("tty.log")});
    QByteArray received;
    char buffer[4096];
    auto drain = [&] {
        // Reads until read returns 0 or -1, appending every chunk to received.
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
    };
    while (!process.waitForFinished(50)) drain();
    // A final drain collects output written just before the program exited.
    drain();
    close(slave);
    close(master);
    return QString::fromLocal8Bit(received);
}
}  // namespace

// A run at a terminal once printed nothing until it ended. Now it keeps a live progress line
// there, and only there: a pipe or a file stays clean, and progress=0 turns it off.
TEST(RunReport, AProgressLineIsShownOnATerminalOnly) {
    E2E_WORKSPACE(w);
    MakeTables(w, "e2e_rep_tty");
    w.Write("tty.uld", Session(w, "e2e_rep_tty", "src", "dst"));
    const QString tty = RunOnTerminal(w, {"session=" + w.Path("tty.uld")});
    // "\r\033[K" moves to the line start and erases the line, so each update replaces the previous
    // one. src's 3 rows give "3 of 3 rows (100%)".
    EXPECT_TRUE(tty.contains("\r\033[Ksrc  3 of 3 rows (100%)")) << tty.toStdString();
    EXPECT_TRUE(tty.contains("rows/s  elapsed ")) << tty.toStdString();
    EXPECT_TRUE(tty.contains("rejected 0")) << tty.toStdString();
    // The terminal copy of the log, its level in colour.
    EXPECT_TRUE(tty.contains("\033[36m[info]\033[0m\tStart Convert")) << tty.toStdString();

    // progress=0 must keep the log echoed to the terminal while dropping the progress line.
    const QString off = RunOnTerminal(w, {"session=" + w.Path("tty.uld"), "progress=0"});
    EXPECT_TRUE(off.contains("Start Convert")) << off.toStdString();
    EXPECT_FALSE(off.contains("rows/s")) << off.toStdString();

    const auto piped = w.Run({"session=" + w.Path("tty.uld")});
    EXPECT_EQ(piped.ExitCode, 0) << piped.Log.toStdString();
    // Through w.Run, standard error is not a terminal, so it must carry neither the progress line
    // nor any escape sequence.
    EXPECT_FALSE(piped.StdErr.contains("rows/s")) << piped.StdErr.toStdString();
    EXPECT_FALSE(piped.StdErr.contains("\033[")) << piped.StdErr.toStdString();
    // The log file must also be free of colour codes.
    EXPECT_FALSE(piped.Log.contains("\033[")) << piped.Log.toStdString();
    w.Sql("drop schema e2e_rep_tty cascade");
}
