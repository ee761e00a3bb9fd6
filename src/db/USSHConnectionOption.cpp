/*
 * Moves SSH tunnel settings between memory, the registry or an INI section, and a TSSHConnection.
 * On read, the password is decrypted only when the stored encrypted flag is set, so a value stored
 * without the flag loads as it stands. Both writers always mark the password as encrypted. The
 * registry writer blanks the password unless saving is on, while the INI writer stores any
 * non-empty password.
 */
#include "db/USSHConnectionOption.h"

#include "db/UCryptUtil.h"
#include "db/USSHConnection.h"
#include "platform/UIniFile.h"
#include "platform/URegistry.h"

namespace {
// A missing value reads false; any non-zero integer reads true.
bool ReadFlag(const TRegistry& key, const QString& name) {
    return key.ValueExists(name) && key.ReadInteger(name, 0) != 0;
}
}  // namespace

void TSSHConnectionOption::ReadRegistry(const TRegistry& key) {
    SSHHost = key.ReadString(QStringLiteral("SSHHost"));
    // Absent values give port 22.
    SSHPort = key.ReadInteger(QStringLiteral("SSHPort"), 22);
    SSHUserName = key.ReadString(QStringLiteral("SSHUserName"));
    SSHSavePassword = ReadFlag(key, QStringLiteral("SSHSavePassword"));
    SSHPasswordEncrypted = ReadFlag(key, QStringLiteral("SSHPasswordEncrypted"));
    SSHPassword = key.ReadString(QStringLiteral("SSHPassword"));
    // Decryption waits until the flag is read, because the flag says whether the stored text is
    // encrypted; an empty value is never passed to DecryptPassword.
    if (SSHPasswordEncrypted && !SSHPassword.isEmpty()) SSHPassword = TCryptUtil::DecryptPassword(SSHPassword);
}

void TSSHConnectionOption::WriteRegistry(TRegistry& key) const {
    key.WriteString(QStringLiteral("SSHHost"), SSHHost);
    key.WriteInteger(QStringLiteral("SSHPort"), SSHPort);
    key.WriteString(QStringLiteral("SSHUserName"), SSHUserName);
    key.WriteInteger(QStringLiteral("SSHSavePassword"), SSHSavePassword ? 1 : 0);
    // The flag is written as 1 whatever was read, matching the encryption below; an empty or
    // unsaved password is written as an empty string, which ReadRegistry leaves untouched.
    key.WriteInteger(QStringLiteral("SSHPasswordEncrypted"), 1);
    key.WriteString(QStringLiteral("SSHPassword"), SSHSavePassword && !SSHPassword.isEmpty()
                                                       ? TCryptUtil::EncryptPassword(SSHPassword)
                                                       : QString());
}

void TSSHConnectionOption::ReadIni(const TIniFile& ini, const QString& section) {
    SSHHost = ini.ReadString(section, QStringLiteral("SSHHost"));
    SSHPort = ini.ReadInteger(section, QStringLiteral("SSHPort"), 22);
    SSHUserName = ini.ReadString(section, QStringLiteral("SSHUserName"));
    SSHSavePassword = ini.ReadBool(section, QStringLiteral("SSHSavePassword"), false);
    SSHPasswordEncrypted = ini.ReadBool(section, QStringLiteral("SSHPasswordEncrypted"), false);
    SSHPassword = ini.ReadString(section, QStringLiteral("SSHPassword"));
    if (SSHPasswordEncrypted && !SSHPassword.isEmpty()) SSHPassword = TCryptUtil::DecryptPassword(SSHPassword);
}

void TSSHConnectionOption::WriteIni(TIniFile& ini, const QString& section) const {
    ini.WriteString(section, QStringLiteral("SSHHost"), SSHHost);
    ini.WriteInteger(section, QStringLiteral("SSHPort"), SSHPort);
    ini.WriteString(section, QStringLiteral("SSHUserName"), SSHUserName);
    ini.WriteBool(section, QStringLiteral("SSHSavePassword"), SSHSavePassword);
    ini.WriteBool(section, QStringLiteral("SSHPasswordEncrypted"), true);
    // Any non-empty password is encrypted here; an empty one stays empty, so ReadIni skips
    // decrypting it.
    ini.WriteString(section, QStringLiteral("SSHPassword"),
                    SSHPassword.isEmpty() ? QString() : TCryptUtil::EncryptPassword(SSHPassword));
}

void TSSHConnectionOption::AssignToTunnel(TSSHConnection& tunnel) const {
    tunnel.Host = SSHHost;
    // A port of 0 or below, such as the 0 of a fresh option, becomes 22.
    tunnel.Port = SSHPort > 0 ? SSHPort : 22;
    tunnel.UserName = SSHUserName;
    tunnel.Password = SSHPassword;
}

// Copies back without normalising the port; the save and encryption flags keep their values.
void TSSHConnectionOption::AssignFromTunnel(const TSSHConnection& tunnel) {
    SSHHost = tunnel.Host;
    SSHPort = tunnel.Port;
    SSHUserName = tunnel.UserName;
    SSHPassword = tunnel.Password;
}
