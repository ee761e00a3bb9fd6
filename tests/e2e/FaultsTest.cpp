#include "E2ESupport.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <gtest/gtest.h>

// Runs that end in ways other than success: signals, lost connections.

namespace {
QString Session(const e2e::Workspace& w, const QStringList& loadLines) {
    return w.LogonSections() + "[Load]\n" + loadLines.join('\n') + "\n";
}

QStringList LogonParams(const testsupport::PgServer& pg) {
    return {"postgres_server=" + pg.Host, "postgres_port=" + QString::number(pg.Port),
            "postgres_database=" + pg.Database, "postgres_username=" + pg.User, "postgres_password=" + pg.Password};
}

QString ReadLog(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The program started as Workspace::Run starts it, but not waited for.
void Start(QProcess& process, const e2e::Workspace& w, const QStringList& arguments, const QString& log) {
    process.setProcessEnvironment(w.ProgramEnvironment());
    QFile::remove(log);
    process.start(QStringLiteral(TARNLIGHT_EXE), arguments + QStringList{"logfile=" + log});
    ASSERT_TRUE(process.waitForStarted(30000));
}

// Waits until the log holds the text (or the process ended).
bool WaitForLog(QProcess& process, const QString& log, const QString& text) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 120000) {
        if (ReadLog(log).contains(text)) return true;
        if (process.state() == QProcess::NotRunning || process.waitForFinished(20)) return ReadLog(log).contains(text);
    }
    return false;
}

// A session of the test server that holds a lock until it goes (its transaction is never
// committed), as another user's long transaction does.
class TLockHolder {
public:
    TLockHolder(const testsupport::PgServer& pg, const QString& lockStatement) : FConnection(CreateDBConnection("PostgreSQL")) {
        FConnection->SetServer(pg.Host);
        FConnection->SetPort(pg.Port);
        FConnection->SetDatabase(pg.Database);
        FConnection->SetUserName(pg.User);
        FConnection->SetPassword(pg.Password);
        FConnection->Open();
        FConnection->StartTransaction();
        TDBQuery lock(*FConnection);
        lock.SetSQL(lockStatement);
        lock.Execute();
    }
    ~TLockHolder() {
        try {
            FConnection->Rollback();
        } catch (...) {
        }
    }

private:
    std::unique_ptr<TDBConnection> FConnection;
};

// Waits until a session of the program waits for a lock on a table of the schema (tests run
// side by side, each in a schema of its own).
bool WaitForLockWait(const e2e::Workspace& w, QProcess& process, const QString& schema) {
    for (int i = 0; i < 2400 && process.state() != QProcess::NotRunning; ++i) {
        if (w.Column("select count(*) from pg_stat_activity where application_name = 'Tarnlight' and wait_event_type = 'Lock' "
                     "and query like '%" + schema + "%'") != QStringList{"0"})
            return true;
        process.waitForFinished(50);
    }
    return false;
}

qint64 LoggedTotal(const QString& log) {
    const QString marker = QStringLiteral("Total Convert Records: ");
    const qsizetype at = log.lastIndexOf(marker);
    if (at < 0) return -1;
    qsizetype end = at + marker.size();
    while (end < log.size() && log[end].isDigit()) ++end;
    return log.mid(at + marker.size(), end - at - marker.size()).toLongLong();
}
}  // namespace

// SIGTERM and SIGINT once ended the run without a word after "Start Convert". Now the rows
// before the stop are committed, the log says "Stopped" with the counts, no further session
// starts and the exit code is non-zero.
TEST(Faults, ASignalStopsTheRunLikeTheStopButton) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_sig cascade; create schema e2e_sig;"
          "create table e2e_sig.src (id int, note text);"
          "insert into e2e_sig.src select g, 'row ' || g from generate_series(1, 300000) g;"
          "create table e2e_sig.dst (id int, note text);");
    w.Write("sig.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                   "SourceSchema=e2e_sig", "SourceTable=src", "DestSchema=e2e_sig", "DestTable=dst",
                                   "LoadType=0"}));
    w.Write("nightly.txt", w.Path("sig.uld") + "\n" + w.Path("sig.uld") + "\n");
    for (int signo : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signo);
        w.Sql("delete from e2e_sig.dst");
        const QString log = w.Path("sig.log");
        QProcess process;
        Start(process, w, LogonParams(*w_pg) + QStringList{"workspace=" + w.Path("nightly.txt")}, log);
        ASSERT_TRUE(WaitForLog(process, log, "Start Convert")) << ReadLog(log).toStdString();
        ::kill(pid_t(process.processId()), signo);
        ASSERT_TRUE(process.waitForFinished(120000));
        const QString text = ReadLog(log);
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << text.toStdString();
        EXPECT_NE(process.exitCode(), 0) << text.toStdString();
        EXPECT_TRUE(text.contains("\tStopped\n")) << text.toStdString();
        const QString name = signo == SIGTERM ? "SIGTERM" : "SIGINT";
        EXPECT_TRUE(text.contains("[error]\tStopped by " + name + ": ")) << text.toStdString();
        // The rows said to be converted are the rows in the table: none half-written, none lost.
        const qint64 total = LoggedTotal(text);
        EXPECT_GE(total, 0) << text.toStdString();
        EXPECT_LT(total, 300000) << "the run was not stopped";
        EXPECT_EQ(w.Column("select count(*) from e2e_sig.dst"), QStringList{QString::number(total)});
        EXPECT_EQ(text.count("Start Convert"), 1) << "the workspace's second session started";
        EXPECT_TRUE(text.contains("[error]\tStopped by " + name + ": the remaining sessions of the workspace were not started."))
            << text.toStdString();
    }
    w.Sql("drop schema e2e_sig cascade");
}

// The source connection lost during the first of two tables: the summary names each table's
// database and counts as converted only the tables whose rows were read.
TEST(Faults, ALostSourceConnectionIsReportedTruthfully) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_lost cascade; create schema e2e_lost;"
          "create table e2e_lost.big1 (id int, note text);"
          "insert into e2e_lost.big1 select g, 'row ' || g from generate_series(1, 300000) g;"
          "create table e2e_lost.small2 (id int, note text); insert into e2e_lost.small2 values (-1, 'small');"
          "create table e2e_lost.dst (id int, note text);");
    w.Write("lost.uls", Session(w, {"ConvertType=TableSetToTable", "SourceType=TableSet", "DestType=Table",
                                    "SourceSchema=e2e_lost", "SelectedItems=big1,small2", "DestSchema=e2e_lost",
                                    "DestTable=dst", "LoadType=0"}));
    const QString log = w.Path("lost.log");
    QProcess process;
    Start(process, w, {"session=" + w.Path("lost.uls")}, log);
    ASSERT_TRUE(WaitForLog(process, log, "Start Convert")) << ReadLog(log).toStdString();
    // Once rows of big1 arrive, the backend reading it is ended: the one holding a lock on
    // big1, as other tests' connections to the server must stay untouched.
    for (int attempt = 0; attempt < 2400 && process.state() != QProcess::NotRunning; ++attempt) {
        if (w.Column("select (count(*) > 0)::text from e2e_lost.dst") == QStringList{"true"}) break;
        process.waitForFinished(25);
    }
    QStringList killed;
    for (int attempt = 0; attempt < 600 && killed.isEmpty() && process.state() != QProcess::NotRunning; ++attempt) {
        killed = w.Column("select pg_terminate_backend(pid)::text from pg_locks where pid <> pg_backend_pid() "
                          "and granted and relation = 'e2e_lost.big1'::regclass");
        if (killed.isEmpty()) process.waitForFinished(50);
    }
    ASSERT_FALSE(killed.isEmpty()) << "the run ended before its source connection could be ended";
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString text = ReadLog(log);
    EXPECT_NE(process.exitCode(), 0) << text.toStdString();
    EXPECT_FALSE(text.contains("DB: , Table:")) << text.toStdString();
    const bool secondRan = w.Column("select count(*) from e2e_lost.dst where id = -1") == QStringList{"1"};
    EXPECT_TRUE(text.contains(QString("\tConverted %1 tables").arg(secondRan ? 2 : 1))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("\tSucceeded %1 tables").arg(secondRan ? 1 : 0))) << text.toStdString();
    w.Sql("drop schema e2e_lost cascade");
}

// A stop that came while a statement waited for a lock another session holds was acted on
// only when the lock went: with a lock held for good, never. Now the waiting statement is
// cancelled, whether it is the row count before a table (a lock on the source) or a batch of
// rows (a lock on the destination), and the run ends with its counts in the log.
TEST(Faults, ASignalDuringALockWaitEndsTheRunWithItsCounts) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_lockwait cascade; create schema e2e_lockwait;"
          "create table e2e_lockwait.src (id int, note text);"
          "insert into e2e_lockwait.src select g, 'row ' || g from generate_series(1, 500) g;"
          "create table e2e_lockwait.dst (id int, note text);");
    w.Write("lock.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                    "SourceSchema=e2e_lockwait", "SourceTable=src", "DestSchema=e2e_lockwait",
                                    "DestTable=dst", "LoadType=0"}));
    for (const QString table : {"src", "dst"}) {
        SCOPED_TRACE(table.toStdString());
        const QString log = w.Path("lock.log");
        QProcess process;
        {
            TLockHolder holder(*w_pg, "lock table e2e_lockwait." + table + " in access exclusive mode");
            Start(process, w, LogonParams(*w_pg) + QStringList{"session=" + w.Path("lock.uld")}, log);
            ASSERT_TRUE(WaitForLockWait(w, process, "e2e_lockwait")) << ReadLog(log).toStdString();
            ::kill(pid_t(process.processId()), SIGTERM);
            // Only a bound on a hang: the run ends about a second after the signal.
            const bool ended = process.waitForFinished(120000);
            if (!ended) {
                process.kill();
                process.waitForFinished(30000);
            }
            ASSERT_TRUE(ended) << "the run still waited for the lock: " << ReadLog(log).toStdString();
        }
        const QString text = ReadLog(log);
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << text.toStdString();
        EXPECT_NE(process.exitCode(), 0) << text.toStdString();
        EXPECT_TRUE(text.contains("[error]\tStopped by SIGTERM: 0 records converted")) << text.toStdString();
        EXPECT_EQ(w.Column("select count(*) from e2e_lockwait.dst"), QStringList{"0"});
    }
    w.Sql("drop schema e2e_lockwait cascade");
}

// A second signal once ended the program without a word, though rows were committed: now one
// line says how many.
TEST(Faults, ASecondSignalLogsTheRecordsCommittedSoFar) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_second cascade; create schema e2e_second;"
          "create table e2e_second.src (id int, note text);"
          "insert into e2e_second.src select g, 'row ' || g from generate_series(1, 500) g;"
          "create table e2e_second.dst (id int, note text);");
    w.Write("second.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                      "SourceSchema=e2e_second", "SourceTable=src", "DestSchema=e2e_second",
                                      "DestTable=dst", "LoadType=0"}));
    const QString log = w.Path("second.log");
    QProcess process;
    {
        TLockHolder holder(*w_pg, "lock table e2e_second.dst in access exclusive mode");
        Start(process, w, LogonParams(*w_pg) + QStringList{"session=" + w.Path("second.uld")}, log);
        ASSERT_TRUE(WaitForLockWait(w, process, "e2e_second")) << ReadLog(log).toStdString();
        // The second signal comes once the first was taken (two pending ones would be one),
        // before the stop cancels anything.
        ::kill(pid_t(process.processId()), SIGTERM);
        ASSERT_TRUE(WaitForLog(process, log, "\tStopped\n")) << ReadLog(log).toStdString();
        ::kill(pid_t(process.processId()), SIGTERM);
        const bool ended = process.waitForFinished(120000);
        if (!ended) {
            process.kill();
            process.waitForFinished(30000);
        }
        ASSERT_TRUE(ended) << ReadLog(log).toStdString();
    }
    const QString text = ReadLog(log);
    EXPECT_EQ(process.exitCode(), 128 + SIGTERM) << text.toStdString();
    EXPECT_TRUE(text.contains("[error]\tEnded by a second SIGTERM in second.uld")) << text.toStdString();
    EXPECT_TRUE(text.contains(": 0 records committed so far.")) << text.toStdString();
    w.Sql("drop schema e2e_second cascade");
}
