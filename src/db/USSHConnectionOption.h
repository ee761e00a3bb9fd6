#pragma once

#include <QString>

class TIniFile;
class TRegistry;
class TSSHConnection;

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

    // Copies host, port, user and password into a tunnel, and back.
    void AssignToTunnel(TSSHConnection& tunnel) const;
    void AssignFromTunnel(const TSSHConnection& tunnel);

    void ReadRegistry(const TRegistry& key);
    void WriteRegistry(TRegistry& key) const;
    void ReadIni(const TIniFile& ini, const QString& section);
    void WriteIni(TIniFile& ini, const QString& section) const;
};
