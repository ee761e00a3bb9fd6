/*
 * The test workspace: a temporary home per test, a direct connection to the test PostgreSQL server
 * for setup and checks, and runs of the program as a child process confined to that home. Run and
 * RunAfter share one path: build the environment, delete the previous run.log, append logfile=,
 * start the executable directly or through bash, wait, then collect the exit code, stderr and the
 * log file.
 */
#include "E2ESupport.h"

#include "db/UCryptUtil.h"
#include "db/UUniSqlExecutor.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "support/PgTestSupport.h"

#include <QDir>
#include <QProcessEnvironment>

namespace e2e {

// config.ini chooses PostgreSQL as the destination; a test can overwrite it with Write, as
// FailedWritesTest does.
Workspace::Workspace(const testsupport::PgServer& pg) : FPg(pg), FConnection(testsupport::ConnectPg(pg)) {
    QDir().mkpath(FHome.FilePath("data/Tarnlight"));
    Write("data/Tarnlight/config.ini", "[Destination]\nDBType=Postgres\n");
}

Workspace::~Workspace() = default;

void Workspace::Write(const QString& name, const QString& text) const {
    testsupport::WriteAll(FHome.FilePath(name), text.toUtf8());
}

void Workspace::Sql(const QString& sql) const { TUniSqlExecutor(FConnection.get()).Execute(sql); }

QStringList Workspace::Column(const QString& sql) const {
    TDBQuery query(*FConnection);
    query.SetSQL(sql);
    QStringList values;
    // Reads only column 0 of each row, turning NULL into "<null>" so it differs from an empty
    // string.
    for (query.Open(); !query.Eof(); query.Next()) values << (query.IsNull(0) ? QStringLiteral("<null>") : query.Value(0));
    return values;
}

RunResult Workspace::Run(const QStringList& arguments) const { return RunAfter({}, arguments); }

QProcessEnvironment Workspace::ProgramEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", FHome.FilePath("home"));
    env.insert("XDG_DATA_HOME", FHome.FilePath("data"));
    env.insert("XDG_CONFIG_HOME", FHome.FilePath("config"));
    // Removing DISPLAY and QT_QPA_PLATFORM makes the program run without a display.
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    // The program must log on from the session file, never from the test's PG* settings.
    for (const char* name : {"PGHOST", "PGPORT", "PGUSER", "PGPASSWORD", "PGDATABASE"}) env.remove(name);
    return env;
}

RunResult Workspace::RunAfter(const QString& shellCommands, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(ProgramEnvironment());
    const QString log = FHome.FilePath("run.log");
    // Deleting the old log ensures a run that writes no log yields an empty Log instead of the
    // previous run's text.
    QFile::remove(log);
    const QStringList programArguments = arguments + QStringList{"logfile=" + log};
    // With shell commands, bash receives the executable as $0 and the program arguments as $@;
    // exec replaces the shell, so the limits and traps set before it apply to the program and its
    // exit code is the one returned.
    if (shellCommands.isEmpty())
        process.start(QStringLiteral(TARNLIGHT_EXE), programArguments);
    else
        process.start(QStringLiteral("/bin/bash"), QStringList{"-c", shellCommands + "; exec \"$0\" \"$@\"",
                                                                QStringLiteral(TARNLIGHT_EXE)} +
                                                       programArguments);
    process.waitForFinished(120000);
    RunResult result;
    // A run that crashes or is killed reports -1 instead of an exit code.
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.StdErr = QString::fromLocal8Bit(process.readAllStandardError());
    QFile file(log);
    if (file.open(QIODevice::ReadOnly)) result.Log = QString::fromUtf8(file.readAll());
    return result;
}

QString Workspace::LogonSections() const {
    QString text;
    for (const char* section : {"SourceDB", "TargetDB"}) {
        // Both sections use the same server and an encrypted password (PasswordEncrypted=1); the
        // arg calls are chained because the port is an int.
        text += QStringLiteral("[%1]\nDBType=PostgreSQL\nServer=%2\nPort=%3\nDatabase=%4\nUsername=%5\n"
                               "PasswordEncrypted=1\nPassword=%6\n")
                    .arg(section, FPg.Host)
                    .arg(FPg.Port)
                    .arg(FPg.Database, FPg.User, TCryptUtil::EncryptPassword(FPg.Password));
    }
    return text;
}

}  // namespace e2e
