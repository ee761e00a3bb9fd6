#pragma once

#include "platform/UNameValueList.h"
#include "platform/UObject.h"

#include <QString>
#include <QStringList>
#include <utility>

class TIniFile;
class TRegistry;

// Everything needed to log on to one database, moved between the logon window, the
// per-user list of recent logons, INI sections of session files and command-line
// parameters. Stored passwords are encrypted; in memory they are clear text.
class TLogonOption : public TObject {
public:
    QString Password;
    bool SavePassword = false;
    bool PasswordEncrypted = false;
    QString ErrorMessage;
    QString UseUnicode;

    // The per-user store key of the recent-logon list.
    virtual QString GetRegistryKey() const = 0;
    // Checks the required fields; the first failure's message goes to ErrorMessage.
    virtual bool Validate() = 0;
    virtual QString GetDisplayName() const = 0;
    // Reads the logon from name=value command-line parameters.
    virtual void LoadFromParams(const TNameValueList& params) = 0;
    // The parameters a command line needs for this logon, in order.
    virtual QList<std::pair<QString, QString>> GetParams() const = 0;
    // " name=\"value\"" for every parameter; with maskPassword the password shows as stars,
    // for previews and logs.
    QString GetParamsText(bool maskPassword = false) const;
    virtual QString GetDescription() const { return {}; }

    // The recent-logon entry of that name (created when missing).
    void LoadFromRegistry(const QString& entryName);
    void SaveToRegistry(const QString& entryName) const;
    // An INI section; the file keeps owner-only permissions since it holds a password.
    void LoadFromIni(const QString& fileName, const QString& section);
    void SaveToIni(const QString& fileName, const QString& section) const;

    QString GetKeyPath(const QString& entryName) const;
    static QString EncodeKeyName(const QString& name);
    static QString DecodeKeyName(const QString& subKey);
    // The recent logons, most recent order as stored; "LastTime" is not a logon.
    QStringList GetRecentLogons() const;
    // The entry last used in a role ("Source", "Dest" or "").
    QString GetLastLogonName(const QString& role) const;
    void SetLastLogonName(const QString& entryName, const QString& role) const;

protected:
    virtual void ReadRegistry(const TRegistry& key);
    virtual void WriteRegistry(TRegistry& key) const;
    virtual void ReadIni(const TIniFile& ini, const QString& section);
    virtual void WriteIni(TIniFile& ini, const QString& section) const;

    static bool ReadRegistryFlag(const TRegistry& key, const QString& name);
    static void WriteRegistryFlag(TRegistry& key, const QString& name, bool value);
    // The value of a prefixed parameter, else of the plain one, trimmed.
    static QString ParamValue(const TNameValueList& params, const QString& prefixed, const QString& plain);
};
