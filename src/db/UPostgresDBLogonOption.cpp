/*
 * Holds the logon settings of a PostgreSQL connection as strings and moves them between parameter
 * lists, a live TDBConnection, the registry and ini files. Validate checks the required fields,
 * and ApplyToConnection turns the port text into a number with 5432 as the fallback. AfterConnect
 * runs on an open connection, logs the server and client encodings, and switches the client to
 * UTF8 when the database is UTF8 and the client is not.
 */
#include "db/UPostgresDBLogonOption.h"

#include "base/ULog.h"
#include "base/URttiUtil.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "platform/UProcessInfo.h"
#include "platform/URegistry.h"

namespace {
const TClassRegistration<TPostgresDBLogonOption> kTPostgresDBLogonOptionRegistration("TPostgresDBLogonOption");
// The fallback port given to PortNumber and the default of the ini Port entry.
constexpr int kDefaultPort = 5432;
}  // namespace

bool TPostgresDBLogonOption::Validate() {
    // Checked in this order: the first empty field sets ErrorMessage and returns false. Database
    // and UseUnicode are not required.
    const std::pair<const QString*, const char*> checks[] = {
        {&Username, "Please enter Username."},
        {&Password, "Please enter Password."},
        {&Server, "Please enter Server (hostname or ip)."},
        {&Port, "Please enter Port."},
    };
    for (const auto& [field, message] : checks) {
        if (field->isEmpty()) {
            ErrorMessage = QString::fromLatin1(message);
            return false;
        }
    }
    return true;
}

void TPostgresDBLogonOption::LoadFromParams(const TNameValueList& params) {
    // Each field is looked up under a postgres_ prefixed name and under a plain name.
    Username = ParamValue(params, QStringLiteral("postgres_username"), QStringLiteral("username"));
    Password = ParamValue(params, QStringLiteral("postgres_password"), QStringLiteral("password"));
    Server = ParamValue(params, QStringLiteral("postgres_server"), QStringLiteral("server"));
    Database = ParamValue(params, QStringLiteral("postgres_database"), QStringLiteral("database"));
    Port = ParamValue(params, QStringLiteral("postgres_port"), QStringLiteral("port"));
    // Lower-cased, so "True" and "true" read alike.
    UseUnicode = ParamValue(params, QStringLiteral("postgres_unicode"), QStringLiteral("unicode")).toLower();
}

QList<std::pair<QString, QString>> TPostgresDBLogonOption::GetParams() const {
    // Only the prefixed names are written, and LoadFromParams reads them back.
    return {{QStringLiteral("postgres_username"), Username}, {QStringLiteral("postgres_password"), Password},
            {QStringLiteral("postgres_server"), Server},     {QStringLiteral("postgres_database"), Database},
            {QStringLiteral("postgres_port"), Port},         {QStringLiteral("postgres_unicode"), UseUnicode}};
}

void TPostgresDBLogonOption::LoadFromConnection(const TDBConnection& connection) {
    Username = connection.UserName();
    Password = connection.Password();
    Server = connection.Server();
    Database = connection.Database();
    Port = QString::number(connection.Port());
    UseUnicode = connection.SpecificOptions().Value(QStringLiteral("UseUnicode"));
}

void TPostgresDBLogonOption::ApplyToConnection(TDBConnection& connection) const {
    connection.SetUserName(Username);
    connection.SetPassword(Password);
    connection.SetServer(Server);
    connection.SetDatabase(Database);
    connection.SetPort(PortNumber(Port, kDefaultPort));
    // The unicode flag is passed as a provider option string, unchanged.
    connection.SpecificOptions().SetValue(QStringLiteral("UseUnicode"), UseUnicode);
}

void TPostgresDBLogonOption::ReadRegistry(const TRegistry& key) {
    TDBLogonOption::ReadRegistry(key);
    Server = key.ReadString(QStringLiteral("Server"));
    Username = key.ReadString(QStringLiteral("Username"));
    Database = key.ReadString(QStringLiteral("Database"));
    // A hand-edited entry without a port reads as empty, which connects on 5432.
    Port = key.ValueExists(QStringLiteral("Port")) ? QString::number(key.ReadInteger(QStringLiteral("Port"), 0))
                                                   : QString();
}

void TPostgresDBLogonOption::WriteRegistry(TRegistry& key) const {
    TDBLogonOption::WriteRegistry(key);
    key.WriteString(QStringLiteral("Server"), Server);
    key.WriteString(QStringLiteral("Username"), Username);
    key.WriteString(QStringLiteral("Database"), Database);
    // The registry keeps the port as an integer. A port text that does not parse after trimming,
    // empty included, throws before Port is written, though Server, Username and Database are
    // already stored.
    bool ok = false;
    const int port = Port.trimmed().toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(Port));
    key.WriteInteger(QStringLiteral("Port"), port);
}

void TPostgresDBLogonOption::ReadIni(const TIniFile& ini, const QString& section) {
    TDBLogonOption::ReadIni(ini, section);
    Server = ini.ReadString(section, QStringLiteral("Server"));
    // A missing entry reads as "5432". The ini keeps the port as unchecked text, while WriteIni
    // writes it back as it stands.
    Port = ini.ReadString(section, QStringLiteral("Port"), QString::number(kDefaultPort));
    Username = ini.ReadString(section, QStringLiteral("Username"));
    Database = ini.ReadString(section, QStringLiteral("Database"));
}

void TPostgresDBLogonOption::WriteIni(TIniFile& ini, const QString& section) const {
    TDBLogonOption::WriteIni(ini, section);
    ini.WriteString(section, QStringLiteral("Server"), Server);
    ini.WriteString(section, QStringLiteral("Port"), Port);
    ini.WriteString(section, QStringLiteral("Username"), Username);
    ini.WriteString(section, QStringLiteral("Database"), Database);
}

namespace {
// Runs one statement on the shared query and returns its first cell. An empty result or any
// exception gives an empty string. A null param, the default, binds nothing, so only statements
// using :name pass one.
QString FirstValue(TDBQuery& query, const QString& sql, const QString& param = {}) {
    try {
        query.SetSQL(sql);
        if (!param.isNull()) query.ParamByName(QStringLiteral("name")).SetString(param);
        query.Open();
        const QString value = query.Eof() ? QString() : query.Value(0);
        query.Close();
        return value;
    } catch (const std::exception&) {
        return {};
    }
}
}  // namespace

void TPostgresDBLogonOption::AfterConnect(TDBConnection& connection) const {
    // Does nothing unless the connection is open.
    if (!connection.Connected()) return;
    TLogger& log = TLog::GetLogger();
    try {
        TDBQuery query(connection);
        // The encoding of the connected database, looked up in pg_database by its name.
        const QString server = FirstValue(
            query, QStringLiteral("SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = :name"),
            connection.Database());
        log.Debug(QStringLiteral("server encoding ") + server + u'.');
        const QString client = FirstValue(query, QStringLiteral("SHOW CLIENT_ENCODING"));
        log.Debug(QStringLiteral("client encoding ") + client + u'.');
        log.Debug(QStringLiteral("system language ") + TProcessInfo::SystemLanguage() + u'.');
        log.Debug(QStringLiteral("use unicode ") + UseUnicode + u'.');
        // Switches only when the database is UTF8 and the client differs. E.g. a UTF8 server with
        // a WIN1252 client switches, while a LATIN1 server, or an empty answer after a failed
        // lookup, leaves the client as it is.
        if (server != u"UTF8" || client == server) return;
        bool ok = true;
        try {
            // The encoding name comes from the server's own catalog, not from the user.
            query.SetSQL(QStringLiteral("set client_encoding to UTF8"));
            query.Execute();
        } catch (const std::exception&) {
            // A failed switch is only logged, and the client keeps its old encoding.
            ok = false;
        }
        log.Debug(QStringLiteral("set client_encoding from ") + client + QStringLiteral(" to ") + server +
                  (ok ? QStringLiteral(", ok.") : QStringLiteral(", failed.")));
    } catch (const std::exception& e) {
        // Any other failure is logged at debug level and does not reach the caller.
        log.Debug(QString::fromUtf8(e.what()));
    }
}
