/*
 * Implements the shared logon-option storage: the password fields in the per-user registry list
 * and in INI sections, entry key naming, and the text of command-line parameters. Loading and
 * saving go through the virtual Read/Write methods, which subclasses extend after calling these.
 * Writing always encrypts a non-empty password and marks it as encrypted. Reading decrypts only
 * when the stored flag says so.
 */
#include "db/ULogonOption.h"

#include "db/UCryptUtil.h"
#include "platform/UBoolText.h"
#include "platform/UIniFile.h"
#include "platform/URegistry.h"

#include <QFileInfo>

QString TLogonOption::GetParamsText(bool maskPassword) const {
    QString text;
    for (const auto& [name, value] : GetParams()) {
        // Masking applies only to names ending in lower-case "password" that have a non-empty
        // value. An empty password shows as "".
        const bool secret = maskPassword && name.endsWith(QLatin1String("password")) && !value.isEmpty();
        // For example, this builds " user=\"sa\" password=\"********\"".
        text += u' ' + name + QStringLiteral("=\"") + (secret ? QStringLiteral("********") : value) + u'"';
    }
    return text;
}

bool TLogonOption::ReadRegistryFlag(const TRegistry& key, const QString& name) {
    // A missing value is false rather than the reader's own default.
    return key.ValueExists(name) && BoolFromText(key.ReadString(name), false);
}

void TLogonOption::WriteRegistryFlag(TRegistry& key, const QString& name, bool value) {
    // Flags are stored as integers 1 or 0 and read back as text through BoolFromText.
    key.WriteInteger(name, value ? 1 : 0);
}

QString TLogonOption::ParamValue(const TNameValueList& params, const QString& prefixed, const QString& plain) {
    const QString value = params.Value(prefixed).trimmed();
    // An empty or blank prefixed value falls back to the plain parameter.
    return value.isEmpty() ? params.Value(plain).trimmed() : value;
}

void TLogonOption::ReadRegistry(const TRegistry& key) {
    SavePassword = ReadRegistryFlag(key, QStringLiteral("Save Password"));
    PasswordEncrypted = ReadRegistryFlag(key, QStringLiteral("PasswordEncrypted"));
    Password = key.ReadString(QStringLiteral("Password"));
    // An entry without the encrypted flag keeps its stored text as the password.
    if (PasswordEncrypted && !Password.isEmpty()) Password = TCryptUtil::DecryptPassword(Password);
}

void TLogonOption::WriteRegistry(TRegistry& key) const {
    WriteRegistryFlag(key, QStringLiteral("Save Password"), SavePassword);
    WriteRegistryFlag(key, QStringLiteral("PasswordEncrypted"), true);
    key.WriteString(QStringLiteral("Password"),
                    SavePassword && !Password.isEmpty() ? TCryptUtil::EncryptPassword(Password) : QString());
}

void TLogonOption::ReadIni(const TIniFile& ini, const QString& section) {
    SavePassword = ini.ReadBool(section, QStringLiteral("SavePassword"), false);
    PasswordEncrypted = ini.ReadBool(section, QStringLiteral("PasswordEncrypted"), false);
    Password = ini.ReadString(section, QStringLiteral("Password"));
    if (PasswordEncrypted && !Password.isEmpty()) Password = TCryptUtil::DecryptPassword(Password);
}

void TLogonOption::WriteIni(TIniFile& ini, const QString& section) const {
    ini.WriteBool(section, QStringLiteral("SavePassword"), SavePassword);
    ini.WriteBool(section, QStringLiteral("PasswordEncrypted"), true);
    // An INI section gets the encrypted password whatever SavePassword says.
    ini.WriteString(section, QStringLiteral("Password"),
                    Password.isEmpty() ? QString() : TCryptUtil::EncryptPassword(Password));
}

void TLogonOption::LoadFromRegistry(const QString& entryName) {
    TRegistry key(GetKeyPath(entryName));
    ReadRegistry(key);
}

void TLogonOption::SaveToRegistry(const QString& entryName) const {
    TRegistry key(GetKeyPath(entryName));
    WriteRegistry(key);
}

void TLogonOption::LoadFromIni(const QString& fileName, const QString& section) {
    // A relative file name is resolved against the current directory.
    const TIniFile ini(QFileInfo(fileName).absoluteFilePath());
    ReadIni(ini, section);
}

void TLogonOption::SaveToIni(const QString& fileName, const QString& section) const {
    // Buffered, so nothing reaches the disk until UpdateFile; owner-only permissions are set
    // before the password is written.
    TIniFile ini(fileName, TIniFile::Buffered);
    ini.SetOwnerOnly(true);
    WriteIni(ini, section);
    ini.UpdateFile();
}

QString TLogonOption::GetKeyPath(const QString& entryName) const {
    return GetRegistryKey() + u'\\' + EncodeKeyName(entryName);
}

QString TLogonOption::EncodeKeyName(const QString& name) {
    QString encoded = name;
    // A backslash would open a new registry level, so it is stored doubled as slashes: "srv\inst"
    // becomes "srv//inst".
    return encoded.replace(u'\\', QLatin1String("//"));
}

QString TLogonOption::DecodeKeyName(const QString& subKey) {
    QString decoded = subKey;
    decoded.replace(QLatin1String("//"), QLatin1String("\\"));
    // Both "//" and "_$slash$_" read back as a backslash.
    return decoded.replace(QLatin1String("_$slash$_"), QLatin1String("\\"));
}

QStringList TLogonOption::GetRecentLogons() const {
    QStringList logons;
    for (const QString& subKey : TRegistry(GetRegistryKey()).GetKeyNames())
        if (subKey != u"LastTime") logons << DecodeKeyName(subKey);
    return logons;
}

QString TLogonOption::GetLastLogonName(const QString& role) const {
    // For example, role "Source" reads the value "LastSourceServer" under the list key.
    return TRegistry(GetRegistryKey()).ReadString(QStringLiteral("Last") + role + QStringLiteral("Server"));
}

void TLogonOption::SetLastLogonName(const QString& entryName, const QString& role) const {
    TRegistry(GetRegistryKey()).WriteString(QStringLiteral("Last") + role + QStringLiteral("Server"), entryName);
}
