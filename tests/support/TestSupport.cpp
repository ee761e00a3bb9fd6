/*
 * Reads the throwaway servers' settings from environment variables, each finder returning nothing
 * when its key variable is empty so tests can skip, and the Oracle finder throwing on a malformed
 * value. TempHome moves HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and the user-scope QSettings path
 * into a fresh temporary folder, then puts them back on destruction. ReadAll and WriteAll throw
 * std::runtime_error naming the path when a file cannot be read or fully written.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {
QString Env(const char* name) { return qEnvironmentVariable(name); }

void SetEnv(const char* name, const QByteArray& value) {
    // A null value means the variable was unset before, so it is removed rather than set to an
    // empty string.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}
}  // namespace

std::optional<PgServer> TestPgServer() {
    // Only host and port are required; user, password and database may be empty, and a port that
    // is not a number becomes 0.
    if (Env("PGHOST").isEmpty() || Env("PGPORT").isEmpty()) return std::nullopt;
    return PgServer{Env("PGHOST"), Env("PGPORT").toInt(), Env("PGUSER"), Env("PGPASSWORD"),
                    Env("PGDATABASE")};
}

std::optional<SshServer> TestSshServer() {
    if (Env("TARNLIGHT_TEST_SSH_HOST").isEmpty()) return std::nullopt;
    return SshServer{Env("TARNLIGHT_TEST_SSH_HOST"), Env("TARNLIGHT_TEST_SSH_PORT").toInt(),
                     Env("TARNLIGHT_TEST_SSH_USER"), Env("TARNLIGHT_TEST_SSH_PASSWORD"),
                     Env("TARNLIGHT_TEST_SSH_HOSTKEY")};
}

std::optional<OracleServer> TestOracleServer() {
    const QString target = Env("TARNLIGHT_TEST_ORACLE");
    if (target.isEmpty()) return std::nullopt;
    // The last '@' and the first '/' split the value, so a password may contain '@':
    // "scott/tiger@db:1521/orcl" gives slash 5, at 11, user "scott", password "tiger", server
    // "db:1521/orcl".
    const qsizetype at = target.lastIndexOf(u'@');
    const qsizetype slash = target.indexOf(u'/');
    // Rejects a missing '@' or '/', an empty user, and a '/' found only after the '@'; an empty
    // password passes.
    if (at <= 0 || slash <= 0 || slash >= at)
        throw std::runtime_error("TARNLIGHT_TEST_ORACLE must look like user/password@host:port/service");
    return OracleServer{target.left(slash), target.mid(slash + 1, at - slash - 1), target.mid(at + 1)};
}

TempHome::TempHome()
    : FOldHome(qgetenv("HOME")), FOldData(qgetenv("XDG_DATA_HOME")), FOldConfig(qgetenv("XDG_CONFIG_HOME")) {
    // Throws before touching the environment, so a failed constructor leaves nothing to restore.
    if (!FDir.isValid()) throw std::runtime_error("cannot create a temporary folder");
    // Unset variables are kept as null so the destructor can tell them from ones set to an empty
    // value.
    if (!qEnvironmentVariableIsSet("HOME")) FOldHome = QByteArray();
    if (!qEnvironmentVariableIsSet("XDG_DATA_HOME")) FOldData = QByteArray();
    if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) FOldConfig = QByteArray();
    // Only "home" is created; the data and config folders are left to the code under test.
    QDir(FDir.path()).mkpath("home");
    qputenv("HOME", QFile::encodeName(FDir.filePath("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(FDir.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FDir.filePath("config")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.filePath("config"));
}

TempHome::~TempHome() {
    SetEnv("HOME", FOldHome);
    SetEnv("XDG_DATA_HOME", FOldData);
    SetEnv("XDG_CONFIG_HOME", FOldConfig);
    // Runs after the environment is restored, so the location reflects the restored
    // XDG_CONFIG_HOME.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A short write fails just as a failed open does.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace testsupport
