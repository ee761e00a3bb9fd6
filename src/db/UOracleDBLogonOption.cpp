/*
 * Holds an Oracle logon and moves it between parameter lists, a connection, the registry and INI
 * sections. GetServerString decides what the connection's server becomes: the Database as written
 * when it names the whole target, or Server:Port:Database for a direct SID. ApplyToConnection and
 * LoadFromConnection are the two directions of that mapping. A server of exactly the shape
 * host:port:SID marks a direct connection and the TCP/IP protocol; anything else marks OCI. The
 * registry and INI methods store neither Password nor UseUnicode themselves, and each runs the
 * base class step first.
 */
#include "db/UOracleDBLogonOption.h"

#include "base/URttiUtil.h"
#include "dbaccess/UDBConnection.h"
#include "platform/UIniFile.h"
#include "platform/URegistry.h"

namespace {
const TClassRegistration<TOracleDBLogonOption> kTOracleDBLogonOptionRegistration("TOracleDBLogonOption");
const QString kOciConnect = QStringLiteral("OCI Connect");
}  // namespace

bool TOracleDBLogonOption::Validate() {
    const std::pair<const QString*, const char*> checks[] = {
        {&Username, "Please enter Username."},
        {&Password, "Please enter Password."},
        {&Database, "Please select or input Database"},
    };
    // Fields are checked in this order, and the first empty one sets ErrorMessage and fails.
    // Server and Port are not checked.
    for (const auto& [field, message] : checks) {
        if (field->isEmpty()) {
            ErrorMessage = QString::fromLatin1(message);
            return false;
        }
    }
    return true;
}

void TOracleDBLogonOption::LoadFromParams(const TNameValueList& params) {
    Username = ParamValue(params, QStringLiteral("oracle_username"), QStringLiteral("username"));
    Password = ParamValue(params, QStringLiteral("oracle_password"), QStringLiteral("password"));
    Database = ParamValue(params, QStringLiteral("oracle_database"), QStringLiteral("database"));
    // The oracle_ values are trimmed and lower-cased. The fallback keys are only trimmed, and
    // UseUnicode defaults to False.
    const QString mode = params.Value(QStringLiteral("oracle_mode")).trimmed().toLower();
    Mode = mode.isEmpty() ? params.Value(QStringLiteral("mode")).trimmed() : mode;
    const QString unicode = params.Value(QStringLiteral("oracle_unicode")).trimmed().toLower();
    UseUnicode = unicode.isEmpty() ? params.Value(QStringLiteral("unicode")).trimmed() : unicode;
    if (UseUnicode.isEmpty()) UseUnicode = QStringLiteral("False");
}

QList<std::pair<QString, QString>> TOracleDBLogonOption::GetParams() const {
    // oracle_database carries GetServerString. A direct logon therefore exports host:port:SID,
    // which LoadFromParams reads back as Database alone and IsWholeTarget then passes through
    // unchanged.
    return {{QStringLiteral("oracle_username"), Username}, {QStringLiteral("oracle_password"), Password},
            {QStringLiteral("oracle_database"), GetServerString()}, {QStringLiteral("oracle_mode"), Mode},
            {QStringLiteral("oracle_unicode"), UseUnicode}};
}

namespace {
// A Database that names the whole target: "host:port:SID", "host:port/service" or a full
// descriptor. A plain word is a SID (with Server and Port) or a net service name.
bool IsWholeTarget(const QString& database) {
    // Examples: orcl is a plain word; db1:1521/sales and a descriptor starting with ( are whole
    // targets.
    return database.contains(u':') || database.contains(u'/') || database.contains(u'(');
}

// "host:port:SID", the form a direct connection is stored in.
bool IsHostPortSid(const QString& server) {
    // Examples: db1:1521:ORCL is true; db1:1521/sales is false, since it has one colon and a
    // slash.
    return server.count(u':') == 2 && !server.contains(u'/') && !server.contains(u'(');
}
}  // namespace

QString TOracleDBLogonOption::GetServerString() const {
    // Parameters and [TargetDB] sections often give Database alone: a net service name, an
    // EZConnect "host:port/service" or "host:port:SID"; each goes to the connection as it is.
    if (Protocol == kOciConnect || Server.trimmed().isEmpty() || IsWholeTarget(Database)) return Database;
    return Server + u':' + Port + u':' + Database;
}

void TOracleDBLogonOption::ApplyToConnection(TDBConnection& connection) const {
    connection.SetUserName(Username);
    connection.SetPassword(Password);
    connection.SetServer(GetServerString());
    auto& options = connection.SpecificOptions();
    // Direct is set only for the host:port:SID shape; otherwise an existing Direct value is left
    // untouched.
    if (IsHostPortSid(connection.Server())) options.SetValue(QStringLiteral("Direct"), QStringLiteral("True"));
    options.SetValue(QStringLiteral("UseUnicode"), UseUnicode);
    // CharLength is 0 when UseUnicode is "true" in any case, else 1.
    options.SetValue(QStringLiteral("CharLength"), UseUnicode.toLower() == u"true" ? QStringLiteral("0")
                                                                                    : QStringLiteral("1"));
    const QString mode = Mode.toLower();
    // Any mode other than sysdba or sysoper, including an empty one, gives cmNormal.
    options.SetValue(QStringLiteral("ConnectMode"), mode == u"sysdba"    ? QStringLiteral("cmSysDBA")
                                                    : mode == u"sysoper" ? QStringLiteral("cmSysOper")
                                                                         : QStringLiteral("cmNormal"));
}

void TOracleDBLogonOption::LoadFromConnection(const TDBConnection& connection) {
    Username = connection.UserName();
    Password = connection.Password();
    // These are cleared first so that an alias connection leaves Server and Port empty.
    Server.clear();
    Port.clear();
    Database.clear();
    const QString server = connection.Server();
    if (!IsHostPortSid(server)) {
        Protocol = kOciConnect;
        Database = server;
    } else {
        Protocol = QStringLiteral("TCP/IP Connect");
        // The shape check guarantees exactly three parts.
        const QStringList parts = server.split(u':');
        Server = parts.value(0);
        Port = parts.value(1);
        Database = parts.value(2);
    }
    const QString mode = connection.SpecificOptions().Value(QStringLiteral("ConnectMode"));
    Mode = mode == u"cmSysDBA" ? QStringLiteral("sysdba") : mode == u"cmSysOper" ? QStringLiteral("sysoper")
                                                                                  : QStringLiteral("normal");
    UseUnicode = connection.SpecificOptions().Value(QStringLiteral("UseUnicode"));
}

void TOracleDBLogonOption::ReadRegistry(const TRegistry& key) {
    TDBLogonOption::ReadRegistry(key);
    Username = key.ReadString(QStringLiteral("Username"));
    Protocol = key.ReadString(QStringLiteral("Protocol"));
    Server = key.ReadString(QStringLiteral("Server"));
    Port = key.ReadString(QStringLiteral("Port"));
    Database = key.ReadString(QStringLiteral("Database"));
    Mode = key.ReadString(QStringLiteral("Mode"));
}

void TOracleDBLogonOption::WriteRegistry(TRegistry& key) const {
    TDBLogonOption::WriteRegistry(key);
    key.WriteString(QStringLiteral("Username"), Username);
    key.WriteString(QStringLiteral("Protocol"), Protocol);
    key.WriteString(QStringLiteral("Server"), Server);
    key.WriteString(QStringLiteral("Port"), Port);
    key.WriteString(QStringLiteral("Database"), Database);
    key.WriteString(QStringLiteral("Mode"), Mode);
}

void TOracleDBLogonOption::ReadIni(const TIniFile& ini, const QString& section) {
    TDBLogonOption::ReadIni(ini, section);
    Username = ini.ReadString(section, QStringLiteral("Username"));
    Protocol = ini.ReadString(section, QStringLiteral("Protocol"));
    Server = ini.ReadString(section, QStringLiteral("Server"));
    // Only the INI read defaults Port to 1521; the registry read has no default.
    Port = ini.ReadString(section, QStringLiteral("Port"), QStringLiteral("1521"));
    Database = ini.ReadString(section, QStringLiteral("Database"));
    Mode = ini.ReadString(section, QStringLiteral("Mode"));
}

void TOracleDBLogonOption::WriteIni(TIniFile& ini, const QString& section) const {
    TDBLogonOption::WriteIni(ini, section);
    ini.WriteString(section, QStringLiteral("Username"), Username);
    ini.WriteString(section, QStringLiteral("Protocol"), Protocol);
    ini.WriteString(section, QStringLiteral("Server"), Server);
    ini.WriteString(section, QStringLiteral("Port"), Port);
    ini.WriteString(section, QStringLiteral("Database"), Database);
    ini.WriteString(section, QStringLiteral("Mode"), Mode);
}
