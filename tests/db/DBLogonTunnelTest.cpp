/*
 * Tests logging on through an SSH tunnel. When a logon option has UseSSH set, the logon opens the
 * tunnel first and points the database connection at the tunnel's local end on 127.0.0.1. The
 * server's host key must be known, either from a known_hosts file in the user data folder or
 * through a decider the logon asks. A failed logon is checked to leave both tunnel and connection
 * closed.
 */
#include "db/UDBLogon.h"
#include "db/UOracleDBLogonOption.h"
#include "db/UPostgresDBLogonOption.h"
#include "db/USSHConnection.h"
#include "db/USSHHostKeyDecider.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"
#include "platform/UUserFolders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TempHome;

namespace {
// Makes the test server's host key known, as a user does once with ssh-keyscan.
void TrustServerKey(const testsupport::SshServer& ssh) {
    // The host key file holds the key type and key as its first two space-separated fields, and
    // only those two are written out.
    const QList<QByteArray> key = testsupport::ReadAll(ssh.HostKeyFile).trimmed().split(' ');
    // The entry is written as "[host]:port type key", the bracketed form that carries a port.
    testsupport::WriteAll(TUserFolders::DataFolder() + "known_hosts",
                          "[" + ssh.Host.toUtf8() + "]:" + QByteArray::number(ssh.Port) + " " + key[0] + " " + key[1] +
                              "\n");
}

// Only the SSH fields are set; the database fields stay as the caller filled them.
void SetTunnel(TDBLogonOption& option, const testsupport::SshServer& ssh) {
    option.UseSSH = true;
    option.SSHOption.SSHHost = ssh.Host;
    option.SSHOption.SSHPort = ssh.Port;
    option.SSHOption.SSHUserName = ssh.User;
    option.SSHOption.SSHPassword = ssh.Password;
}

// Catches std::exception and reads what(), so errors from any layer are caught, not only the
// library's Exception.
QString ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return "no error";
}
}  // namespace

TEST(DBLogonTunnel, PostgresThroughTheTunnelFromASessionFile) {
    REQUIRE_PG_SERVER(pg);
    REQUIRE_SSH_SERVER(ssh);
    TempHome home;
    TPostgresDBLogonOption option;
    option.Server = "db.behind.the.bastion";  // not used while tunnelling
    option.Port = QString::number(pg.Port);
    option.Database = pg.Database;
    option.Username = pg.User;
    option.Password = pg.Password;
    SetTunnel(option, ssh);
    const QString file = home.FilePath("s.uld");
    option.SaveToIni(file, "SourceDB");

    TDBLogon logon("Postgres");
    // Until the key is trusted, the logon fails at SSH connect, and the message still names the
    // ini path and the database.
    const QString refused = ErrorOf([&] { logon.LogonFromIni(file, "SourceDB"); });
    EXPECT_TRUE(refused.startsWith("Can not via ini login database " + pg.Database + ". At SSH connect: "))
        << refused.toStdString();

    TrustServerKey(ssh);
    ASSERT_TRUE(logon.LogonFromIni(file, "SourceDB"));
    // The connection's server and port are replaced with the tunnel's local end, while the tunnel
    // forwards to the option's port.
    EXPECT_EQ(logon.Connection().Server(), "127.0.0.1");
    EXPECT_EQ(logon.Connection().Port(), logon.Tunnel().LocalPort);
    EXPECT_EQ(logon.Tunnel().DestPort, pg.Port);
    TDBQuery query(logon.Connection());
    query.SetSQL("select inet_server_port()");
    query.Open();
    // inet_server_port shows the query reached the server on its own port through the tunnel.
    EXPECT_EQ(query.Value(0), QString::number(pg.Port));
    query.Close();
    logon.Disconnect();
    // Disconnect closes the tunnel as well.
    EXPECT_FALSE(logon.Tunnel().Connected());
}

TEST(DBLogonTunnel, OracleForwardsToItsOwnPortAndKeepsTheSid) {
    REQUIRE_SSH_SERVER(ssh);
    TempHome home;
    TrustServerKey(ssh);
    struct Case { QString protocol, server, port, database, expectSuffix; int destPort; } cases[] = {
        {"TCP/IP Connect", "orahost", "1522", "ORCL", ":ORCL", 1522},
        {"OCI Connect", "", "", "orahost:1521/sales.example.com", "/sales.example.com", 1521},
    };
    for (const auto& c : cases) {
        TOracleDBLogonOption option;
        option.Protocol = c.protocol;
        option.Server = c.server;
        option.Port = c.port;
        option.Database = c.database;
        option.Username = "scott";
        option.Password = "tiger";
        SetTunnel(option, ssh);
        const QString file = home.FilePath("o.uld");
        option.SaveToIni(file, "TargetDB");
        TDBLogon logon("Oracle");
        // No Oracle here: the logon fails after the tunnel is up, which is what is checked.
        qputenv("TARNLIGHT_OCI_LIBRARY", "/nonexistent/libclntsh.so");
        EXPECT_THROW(logon.LogonFromIni(file, "TargetDB"), Exception);
        qunsetenv("TARNLIGHT_OCI_LIBRARY");
        EXPECT_EQ(logon.Tunnel().DestPort, c.destPort);
        // Even after the failed logon, the connection's server holds the rewritten address, built
        // from the tunnel's local port and the case's suffix.
        EXPECT_EQ(logon.Connection().Server(), "127.0.0.1:" + QString::number(logon.Tunnel().LocalPort) + c.expectSuffix);
    }
}

namespace {
// Accepts every key it is asked about and counts the questions.
class TAlwaysDecider : public TSSHHostKeyDecider {
public:
    TDecision DecideHostKey(const QString&, const QString&, int, const QString&) override {
        ++Asked;
        return TDecision::Always;
    }
    int Asked = 0;
};
}  // namespace

// The logon window's way: the options as they stand, the tunnel first, the window's decider
// asked about the unknown key. A failed logon leaves neither tunnel nor connection open.
TEST(DBLogonTunnel, LogonFromOptionTunnelsAndLeavesNothingOpenOnFailure) {
    REQUIRE_PG_SERVER(pg);
    REQUIRE_SSH_SERVER(ssh);
    TempHome home;
    TDBLogon logon("Postgres");
    TAlwaysDecider decider;
    logon.SetHostKeyDecider(&decider);
    // The logon owns its option; the test edits it in place, and LogonFromOption reads it as it
    // stands.
    auto& option = dynamic_cast<TPostgresDBLogonOption&>(logon.GetLogonOption());
    option.Server = "db.behind.the.bastion";
    option.Port = QString::number(pg.Port);
    option.Database = pg.Database;
    option.Username = pg.User;
    option.Password = pg.Password;
    SetTunnel(option, ssh);
    ASSERT_TRUE(logon.LogonFromOption());
    // This temp home has no known_hosts entry, so the decider is asked exactly once.
    EXPECT_EQ(decider.Asked, 1);
    EXPECT_EQ(logon.Connection().Server(), "127.0.0.1");
    EXPECT_EQ(logon.Connection().Port(), logon.Tunnel().LocalPort);
    EXPECT_TRUE(logon.Tunnel().Connected());

    option.Password = "wrong";
    // A wrong password throws, and afterwards neither the connection nor the tunnel is open.
    EXPECT_THROW(logon.LogonFromOption(), Exception);
    EXPECT_FALSE(logon.IsConnected());
    EXPECT_FALSE(logon.Tunnel().Connected());

    option.Password = pg.Password;
    // Without SSH, the connection goes straight to the real host and no tunnel opens, so the
    // decider is not asked again.
    option.UseSSH = false;
    option.Server = pg.Host;
    ASSERT_TRUE(logon.LogonFromOption());
    EXPECT_EQ(logon.Connection().Server(), pg.Host);
    EXPECT_FALSE(logon.Tunnel().Connected());
    EXPECT_EQ(decider.Asked, 1);
    // Clears the logon's pointer to the decider, which lives on this test's stack.
    logon.SetHostKeyDecider(nullptr);
}
