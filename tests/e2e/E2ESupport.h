#pragma once

#include "support/TestSupport.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

class TDBConnection;

namespace e2e {

struct RunResult {
    int ExitCode = -1;
    QString StdErr;
    QString Log;  // the log file's text
};

// A throwaway home for the program with config.ini choosing PostgreSQL as destination, and
// a connection to the throwaway server for setting up and checking tables.
class Workspace {
public:
    explicit Workspace(const testsupport::PgServer& pg);
    ~Workspace();

    QString Path(const QString& name) const { return FHome.FilePath(name); }
    void Write(const QString& name, const QString& text) const;
    // Runs SQL on the throwaway server (several statements allowed).
    void Sql(const QString& sql) const;
    // The first column of every row, as text ("<null>" for NULL).
    QStringList Column(const QString& sql) const;
    // Runs tarnlight with the arguments and a log file, and returns exit code, stderr, log.
    RunResult Run(const QStringList& arguments) const;
    // The environment Run gives the program: homes inside the workspace, no display, no PG*.
    QProcessEnvironment ProgramEnvironment() const;
    // The same, started by bash after the shell commands given (limits, traps).
    RunResult RunAfter(const QString& shellCommands, const QStringList& arguments) const;
    // The [SourceDB] and [TargetDB] sections of the throwaway server, for session files.
    QString LogonSections() const;

private:
    testsupport::TempHome FHome;
    testsupport::PgServer FPg;
    std::unique_ptr<TDBConnection> FConnection;
};

}  // namespace e2e

#define E2E_WORKSPACE(var)                                                                           \
    auto var##_pg = testsupport::TestPgServer();                                                   \
    if (!var##_pg) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";   \
    e2e::Workspace var(*var##_pg)
