/*
 * Tests logging on to PostgreSQL and running SQL scripts. Connection settings come as name=value
 * parameters or from an ini section written by a logon option. A failed logon raises an exception
 * whose message names the path taken and the database. The executor runs a script statement by
 * statement, reports each statement's rows through a hook, and records where a failure happened.
 */
#include "base/UDebugHelper.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UPostgresDBLogonOption.h"
#include "db/UUniSqlExecutor.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"
#include "platform/UMessagePrompt.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TempHome;

namespace {
// The keys carry the postgres_ prefix. The password is a separate argument so a test can log on
// with a wrong one.
TNameValueList Params(const testsupport::PgServer& pg, const QString& password) {
    return TNameValueList({"postgres_server=" + pg.Host, "postgres_port=" + QString::number(pg.Port),
                           "postgres_database=" + pg.Database, "postgres_username=" + pg.User,
                           "postgres_password=" + password});
}

// Records errors instead of showing them, so a test can check that CheckConnection reported
// nothing. Confirm always answers no.
class RecordingPrompt : public TMessagePrompt {
public:
    void ShowError(const QString& message) override { Errors << message; }
    void ShowInfo(const QString&) override {}
    bool Confirm(const QString&) override { return false; }
    QStringList Errors;
};

// Runs f and returns the exception's message, or "no error" when nothing is thrown, so a missing
// failure shows up in the comparison.
QString ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no error";
}
}  // namespace

TEST(DBLogon, FromParametersAndChecks) {
    REQUIRE_PG_SERVER(pg);
    TDBObjectFactory factory("Postgres");
    // The factory owns the logon, so this reference is valid only while factory lives.
    TDBLogon& logon = *factory.GetLogon();
    ASSERT_TRUE(logon.LogonFromParams(Params(pg, pg.Password)));
    EXPECT_TRUE(logon.IsConnected());
    // The logon name has the form user@host:port:database.
    EXPECT_EQ(logon.GetLogonName(), pg.User + "@" + pg.Host + ":" + QString::number(pg.Port) + ":" + pg.Database);
    RecordingPrompt prompt;
    EXPECT_TRUE(logon.CheckConnection(&prompt));
    // CheckConnection writes the server encoding into the debug log.
    EXPECT_TRUE(TDebugHelper::GetLogText().contains("server encoding UTF8."));
    EXPECT_FALSE(factory.ServerVersion().isEmpty());
    logon.Disconnect();
    EXPECT_FALSE(logon.IsConnected());
    // After Disconnect, CheckConnection opens the connection again rather than failing.
    EXPECT_TRUE(logon.CheckConnection(&prompt));  // reopens
    EXPECT_TRUE(prompt.Errors.isEmpty());
}

TEST(DBLogon, FailuresNameTheDatabaseAndTheServersReason) {
    REQUIRE_PG_SERVER(pg);
    TempHome home;
    TDBLogon logon("Postgres");
    // With a wrong password, the message starts with the path taken ("via cmd") and the database
    // name, then carries the server's own reason.
    const QString cmd = ErrorOf([&] { logon.LogonFromParams(Params(pg, "wrong-password")); });
    EXPECT_TRUE(cmd.startsWith("Can not via cmd login database " + pg.Database + ". ")) << cmd.toStdString();
    EXPECT_TRUE(cmd.contains("password authentication failed")) << cmd.toStdString();

    TPostgresDBLogonOption option;
    option.LoadFromParams(Params(pg, "wrong-password"));
    const QString file = home.FilePath("s.uld");
    // The same wrong settings are stored in an ini section so the ini path can be checked; its
    // message says "via ini".
    option.SaveToIni(file, "SourceDB");
    const QString ini = ErrorOf([&] { logon.LogonFromIni(file, "SourceDB"); });
    EXPECT_TRUE(ini.startsWith("Can not via ini login database " + pg.Database + ". ")) << ini.toStdString();

    option.Password = pg.Password;
    option.SaveToIni(file, "SourceDB");
    // Saving the right password into the same section lets the same logon object succeed, so a
    // failed attempt leaves it usable.
    EXPECT_TRUE(logon.LogonFromIni(file, "SourceDB"));
}

TEST(SqlExecutor, RunsStatementsInOrderAndStopsAtTheFirstFailure) {
    REQUIRE_PG_SERVER(pg);
    TDBLogon logon("Postgres");
    ASSERT_TRUE(logon.LogonFromParams(Params(pg, pg.Password)));
    TUniSqlExecutor executor(&logon.Connection());
    // Removes leftovers from an earlier run; "if exists" makes this succeed on a clean database.
    EXPECT_TRUE(executor.Execute("drop table if exists script_t; drop function if exists script_f()"));
    // The script has a semicolon inside a comment and several inside a dollar-quoted body. Neither
    // may split a statement, which is why the function is created whole.
    const QString script =
        "create table script_t (a int); -- a comment; with a semicolon\n"
        "create function script_f() returns int as $$ begin insert into script_t values (1); return 1; end; $$ "
        "language plpgsql;\n"
        "insert into no_such_table values (1);\n"
        "insert into script_t values (2);\n";
    const QString error = ErrorOf([&] { executor.Execute(script); });
    EXPECT_TRUE(error.contains("no_such_table")) << error.toStdString();
    EXPECT_FALSE(executor.Succeeded());
    TDBQuery query(logon.Connection());
    query.SetSQL("select count(*) from script_t");
    query.Open();
    EXPECT_EQ(query.Value(0), "0");  // the table stayed, and the fourth statement never ran
    query.SetSQL("select script_f()");
    query.Open();
    EXPECT_EQ(query.Value(0), "1");  // so did the function in dollar quotes
    query.Close();
    // An empty script counts as success.
    EXPECT_TRUE(executor.Execute(""));
    EXPECT_TRUE(executor.Execute("drop function script_f(); drop table script_t"));
}

// The window counts rows per statement and stops a script between statements; a failure
// names the line of its statement and the position the server gave.
TEST(SqlExecutor, ReportsEachStatementsRowsAndWhereAStatementFailed) {
    REQUIRE_PG_SERVER(pg);
    TDBLogon logon("Postgres");
    ASSERT_TRUE(logon.LogonFromParams(Params(pg, pg.Password)));
    TUniSqlExecutor executor(&logon.Connection());
    QList<qint64> affected;
    // After each statement, the hook gets its affected row count: 0 for the create, 3 for the
    // insert, and 2 for the update of rows with a > 1.
    executor.SetAfterStatement([&](qint64 rows) { affected << rows; });
    EXPECT_TRUE(executor.Execute("create temp table hook_t (a int);\ninsert into hook_t select generate_series(1, 3);\n"
                                 "update hook_t set a = a where a > 1"));
    EXPECT_EQ(affected, (QList<qint64>{0, 3, 2}));
    EXPECT_EQ(executor.FailedLine(), 0);

    affected.clear();
    const QString error = ErrorOf([&] { executor.Execute("delete from hook_t where a = 1;\n\nselect a,\n nosuch from hook_t"); });
    EXPECT_TRUE(error.contains("nosuch")) << error.toStdString();
    // The failing statement starts on the script's third line, counting the blank line. Position
    // 12 is within that statement: "select a," is 9 characters, the newline is the 10th, the space
    // the 11th, and "nosuch" begins at the 12th.
    EXPECT_EQ(executor.FailedLine(), 3);
    EXPECT_EQ(executor.FailedPosition(), 12);
    // The delete ran and was counted before the select failed.
    EXPECT_EQ(affected, QList<qint64>{1});

    affected.clear();
    executor.SetAfterStatement([&](qint64 rows) {
        affected << rows;
        // A throw from the hook stops the script between statements, and the hook's exception
        // reaches the caller as it was thrown.
        throw Exception("stopped");
    });
    EXPECT_EQ(ErrorOf([&] { executor.Execute("delete from hook_t where a = 2; delete from hook_t"); }), "stopped");
    EXPECT_FALSE(executor.Succeeded());
    EXPECT_EQ(affected, QList<qint64>{1});
    TDBQuery query(logon.Connection());
    query.SetSQL("select count(*) from hook_t");
    query.Open();
    // Only a = 3 remains: the first delete removed a = 2, and the second delete never ran.
    EXPECT_EQ(query.Value(0), "1");
}
