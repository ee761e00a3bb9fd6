#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace testsupport {

// Connection settings of the throwaway PostgreSQL server that scripts/with-test-servers.sh
// starts, taken from the usual PG* variables. Empty when no server was provided.
struct PgServer {
    QString Host;
    int Port = 0;
    QString User;
    QString Password;
    QString Database;
};
std::optional<PgServer> TestPgServer();

// The throwaway OpenSSH server, from the TARNLIGHT_TEST_SSH_* variables.
struct SshServer {
    QString Host;
    int Port = 0;
    QString User;
    QString Password;
    QString HostKeyFile;
};
std::optional<SshServer> TestSshServer();

// A real Oracle, from TARNLIGHT_TEST_ORACLE (user/password@host:port/service). Empty when the
// variable is unset; a value of another shape throws, naming the shape expected.
struct OracleServer {
    QString User;
    QString Password;
    QString Server;  // host:port/service
};
std::optional<OracleServer> TestOracleServer();

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and the per-user store at a fresh temporary
// folder for the lifetime of the object, so tests never touch the real user's settings.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString Path() const { return FDir.path(); }
    QString FilePath(const QString& name) const { return FDir.filePath(name); }

private:
    QTemporaryDir FDir;
    QByteArray FOldHome, FOldData, FOldConfig;
};

QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

}  // namespace testsupport

// Skips the current test, saying which server is missing and how to provide it.
#define REQUIRE_PG_SERVER(var)                                                                \
    auto var##_opt = testsupport::TestPgServer();                                           \
    if (!var##_opt) GTEST_SKIP() << "no test PostgreSQL (PGHOST/PGPORT unset); run under "   \
                                    "scripts/with-test-servers.sh";                          \
    const testsupport::PgServer& var = *var##_opt

#define REQUIRE_ORACLE_SERVER(var)                                                            \
    auto var##_opt = testsupport::TestOracleServer();                                       \
    if (!var##_opt) GTEST_SKIP() << "no test Oracle: set TARNLIGHT_TEST_ORACLE to "          \
                                    "user/password@host:port/service (and have Oracle "      \
                                    "Instant Client installed) to run this test";            \
    const testsupport::OracleServer& var = *var##_opt

#define REQUIRE_SSH_SERVER(var)                                                               \
    auto var##_opt = testsupport::TestSshServer();                                          \
    if (!var##_opt) GTEST_SKIP() << "no test OpenSSH server (TARNLIGHT_TEST_SSH_* unset); "  \
                                    "run under scripts/with-test-servers.sh as root";        \
    const testsupport::SshServer& var = *var##_opt
