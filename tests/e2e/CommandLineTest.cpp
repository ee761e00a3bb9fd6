/*
 * End-to-end tests of the program's command line: logon through postgres_* arguments with SQL
 * scripts, failures that must be logged with their reason and end in a non-zero exit code, and
 * switches that answer without any logon. Most runs go through Workspace::Run, which adds a log
 * file and a confined environment. The switch tests start the executable directly with QProcess so
 * they can read its standard output and error.
 */
#include "E2ESupport.h"

#include <gtest/gtest.h>

namespace {
// Builds the logon arguments of the test server; the password is a separate parameter so a case
// can pass a wrong one.
QStringList LogonParams(const testsupport::PgServer& pg, const QString& password) {
    return {"postgres_server=" + pg.Host, "postgres_port=" + QString::number(pg.Port),
            "postgres_database=" + pg.Database, "postgres_username=" + pg.User, "postgres_password=" + password};
}
}  // namespace

TEST(CommandLine, ScriptsRunOnTheChosenSide) {
    E2E_WORKSPACE(w);
    const auto& pg = *w_pg;
    w.Sql("drop table if exists cli_script");
    w.Write("create.sql", "create table cli_script (id int);\ninsert into cli_script values (1);\n");
    // source_sql runs create.sql on the source side; the log must bracket it with the start and
    // end lines, and the table must then hold one row.
    auto run = w.Run(LogonParams(pg, pg.Password) + QStringList{"source_sql=" + w.Path("create.sql")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("[info]\tstart execute sql.")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("[info]\tend execute sql."));
    EXPECT_EQ(w.Column("select count(*) from cli_script"), QStringList{"1"});

    // dest_sql wins over sql; a failing script is logged and makes the exit code non-zero.
    w.Write("bad.sql", "insert into cli_script values (2);\ninsert into no_such_table values (3);\n");
    // DEST_SQL is written in upper case, so the key is matched without regard to case.
    run = w.Run(LogonParams(pg, pg.Password) + QStringList{"DEST_SQL=" + w.Path("bad.sql"), "sql=" + w.Path("create.sql")});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.Log.contains("[error]\texception: ")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("no_such_table"));
    // 2 rows: the insert before the failing statement is kept.
    EXPECT_EQ(w.Column("select count(*) from cli_script"), QStringList{"2"});
    w.Sql("drop table cli_script");
}

TEST(CommandLine, FailuresAreLoggedWithTheirMessagesAndExitNonZero) {
    E2E_WORKSPACE(w);
    const auto& pg = *w_pg;
    w.Write("x.uld", "[Load]\n");
    // Each args list must fail with a non-zero exit code and log the expected line; the first case
    // logs on with a wrong password.
    struct Case { QStringList args; QString expected; } cases[] = {
        {LogonParams(pg, "wrong") + QStringList{"session=" + w.Path("x.uld")}, "[error]\tCan not via cmd login database " + pg.Database + ". "},
        // A missing file is named before any logon, whose failure would hide the reason.
        {{"workspace=" + w.Path("none.txt")}, "[error]\tworkspace file: " + w.Path("none.txt") + " not exists."},
        {{"session=" + w.Path("missing.uld")}, "[error]\tsession file: " + w.Path("missing.uld") + " not exists."},
        {LogonParams(pg, pg.Password) + QStringList{"session=" + w.Path("missing.uld")},
         "[error]\tsession file: " + w.Path("missing.uld") + " not exists."},
        {LogonParams(pg, pg.Password) + QStringList{"workspace=" + w.Path("none.txt")},
         "[error]\tworkspace file: " + w.Path("none.txt") + " not exists."},
    };
    for (const auto& c : cases) {
        const auto run = w.Run(c.args);
        EXPECT_NE(run.ExitCode, 0) << c.expected.toStdString();
        EXPECT_TRUE(run.Log.contains(c.expected)) << c.expected.toStdString() << "\n" << run.Log.toStdString();
        // The real password must not appear in any of these logs.
        EXPECT_FALSE(run.Log.contains(pg.Password)) << "a password reached the log";
    }
    w.Write("unknown.xyz", "[Load]\n");
    // A file that exists but has an unrecognized extension is refused as an invalid session file.
    const auto run = w.Run(LogonParams(pg, pg.Password) + QStringList{"session=" + w.Path("unknown.xyz")});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.Log.contains("[error]\tinvalid session file: " + w.Path("unknown.xyz")));
}

TEST(CommandLine, SwitchesAnswerWithoutLogonAndUnknownOnesAreRefused) {
    E2E_WORKSPACE(w);
    // Unknown options exit with 2 and name the offending text on stderr; "-h" still prints usage
    // when it follows another argument.
    struct Case { QStringList args; int exitCode; QString out; QString err; } cases[] = {
        {{"--version"}, 0, "tarnlight " TARNLIGHT_VERSION, ""},
        {{"-V"}, 0, "tarnlight " TARNLIGHT_VERSION, ""},
        {{"logfile=x.log", "-h"}, 0, "session=<file>", ""},
        {{"--foo"}, 2, "", "unknown option \"--foo\""},
        // Any text without '=' once ran as if the window were merely absent.
        {{"session=x.uld", "nightly"}, 2, "", "unknown option \"nightly\""},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.start(QStringLiteral(TARNLIGHT_EXE), c.args);
        // Aborts the test if the program has not finished within 30 seconds.
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.args.join(' ').toStdString() << err.toStdString();
        EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
        EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
        // No switch may attempt a logon.
        EXPECT_FALSE(err.contains("Can not logon")) << err.toStdString();
    }
}

TEST(CommandLine, HelpPrintsUsage) {
    E2E_WORKSPACE(w);
    QProcess process;
    process.start(QStringLiteral(TARNLIGHT_EXE), {"--help"});
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    EXPECT_TRUE(out.contains("session=<file>"));
    // The usage text must mention the rejected-rows file's "_bad.csv" suffix.
    EXPECT_TRUE(out.contains("_bad.csv"));
}
