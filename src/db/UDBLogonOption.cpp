/*
 * Implements the database-side logon option on top of the base logon option. It builds the
 * per-type recent-logon key, a description, the "user@server:port:database" logon name and a
 * strict port parser. It extends the base registry and INI reading and writing with the Unicode
 * and SSH switches, calling the base first. The SSH settings are read or written only while UseSSH
 * is set. The two ...ConnectionAndTunnel methods pair the tunnel's settings with the subclass's
 * connection hooks, tunnel first.
 */
#include "db/UDBLogonOption.h"

#include "db/USSHConnection.h"
#include "dbaccess/UDBConnection.h"
#include "platform/UBoolText.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "platform/URegistry.h"

// Two provider names are shortened first: "PostgreSQL" gives the key ending "PostgresList" and
// "SQL Server" the one ending "SqlServerList". Any other type, such as "Oracle", goes in as it is.
QString TDBLogonOption::GetRegistryKey() const {
    QString type = GetDBType();
    if (type == u"PostgreSQL") type = QStringLiteral("Postgres");
    if (type == u"SQL Server") type = QStringLiteral("SqlServer");
    return QStringLiteral("Software\\Velmora\\") + type + QStringLiteral("List");
}

QString TDBLogonOption::GetDescription() const {
    // UseSSH shows as "-1" or "0". UseUnicode is printed as its stored text, so it may read
    // "True", "False" or "0".
    return QStringLiteral("DBType: %1, UseSSH: %2, UseUnicode: %3")
        .arg(GetDBType(), UseSSH ? QStringLiteral("-1") : QStringLiteral("0"), UseUnicode);
}

QString TDBLogonOption::GetLogonName(const TDBConnection& connection) {
    QString name;
    if (!connection.UserName().isEmpty()) name += connection.UserName() + u'@';
    if (!connection.Server().isEmpty()) name += connection.Server() + u':';
    if (connection.Port() > 0) name += QString::number(connection.Port()) + u':';
    if (!connection.Database().isEmpty()) name += connection.Database();
    // Only one trailing ":" is removed. For example, user "sa", server "db1", port 0 and no
    // database build "sa@db1:", which becomes "sa@db1".
    if (name.endsWith(u':')) name.chop(1);
    return name;
}

// For example, " 5432 " gives 5432 and "" gives the fallback, while "0", "70000" and "54x" each
// throw.
int TDBLogonOption::PortNumber(const QString& port, int fallback) {
    const QString text = port.trimmed();
    if (text.isEmpty()) return fallback;
    bool ok = false;
    // Base 10 only, so a hex text such as "0x1F" fails and throws.
    const int value = text.toInt(&ok, 10);
    // A port that is no number must not quietly become the default: that could reach another
    // server than the one meant.
    if (!ok || value < 1 || value > 65535)
        throw Exception(QStringLiteral("The port \"%1\" is not a number from 1 to 65535.").arg(text));
    return value;
}

void TDBLogonOption::ReadRegistry(const TRegistry& key) {
    TLogonOption::ReadRegistry(key);
    // An entry without the value reads as "0", which every consumer takes as false.
    UseUnicode = key.ValueExists(QStringLiteral("UseUnicode"))
                     ? (ReadRegistryFlag(key, QStringLiteral("UseUnicode")) ? QStringLiteral("True")
                                                                            : QStringLiteral("False"))
                     : QStringLiteral("0");
    // A missing UseSSH value reads as false.
    UseSSH = ReadRegistryFlag(key, QStringLiteral("UseSSH"));
    // While UseSSH is off, SSHOption keeps whatever values it already held.
    if (UseSSH) SSHOption.ReadRegistry(key);
}

void TDBLogonOption::WriteRegistry(TRegistry& key) const {
    TLogonOption::WriteRegistry(key);
    // The text form of UseUnicode is stored as a 1 or 0 flag.
    WriteRegistryFlag(key, QStringLiteral("UseUnicode"), BoolFromText(UseUnicode, false));
    WriteRegistryFlag(key, QStringLiteral("UseSSH"), UseSSH);
    if (UseSSH) SSHOption.WriteRegistry(key);
}

void TDBLogonOption::ReadIni(const TIniFile& ini, const QString& section) {
    TLogonOption::ReadIni(ini, section);
    UseUnicode = ini.ReadBool(section, QStringLiteral("UseUnicode"), false) ? QStringLiteral("True")
                                                                             : QStringLiteral("False");
    UseSSH = ini.ReadBool(section, QStringLiteral("UseSSH"), false);
    if (UseSSH) SSHOption.ReadIni(ini, section);
}

void TDBLogonOption::WriteIni(TIniFile& ini, const QString& section) const {
    TLogonOption::WriteIni(ini, section);
    ini.WriteBool(section, QStringLiteral("UseUnicode"), BoolFromText(UseUnicode, false));
    ini.WriteBool(section, QStringLiteral("UseSSH"), UseSSH);
    // DBType is written only to INI sections; the registry entry's key already carries the type.
    ini.WriteString(section, QStringLiteral("DBType"), GetDBType());
    if (UseSSH) SSHOption.WriteIni(ini, section);
}

void TDBLogonOption::ApplyToConnectionAndTunnel(TDBConnection& connection, TSSHConnection& tunnel) const {
    // The tunnel gets its settings before the subclass applies the connection's.
    SSHOption.AssignToTunnel(tunnel);
    ApplyToConnection(connection);
}

void TDBLogonOption::LoadFromConnectionAndTunnel(const TDBConnection& connection, const TSSHConnection& tunnel) {
    // UseSSH follows whether the tunnel is connected right now, not any stored flag.
    UseSSH = tunnel.Connected();
    SSHOption.AssignFromTunnel(tunnel);
    LoadFromConnection(connection);
}
