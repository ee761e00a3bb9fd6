#pragma once

#include <QString>

class TIniFile;
class TRegistry;

// The settings of an SSH tunnel to the database host. Passwords are kept in clear only in
// memory; stored ones are encrypted.
class TSSHConnectionOption {
public:
    QString SSHHost;
    int SSHPort = 0;
    QString SSHUserName;
    bool SSHSavePassword = false;
    QString SSHPassword;
    bool SSHPasswordEncrypted = false;

    void ReadRegistry(const TRegistry& key);
    void WriteRegistry(TRegistry& key) const;
    void ReadIni(const TIniFile& ini, const QString& section);
    void WriteIni(TIniFile& ini, const QString& section) const;
};
