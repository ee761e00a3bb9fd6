#pragma once

#include "db/ULogonOption.h"
#include "db/USSHConnectionOption.h"

class TDBConnection;
class TSSHConnection;

// A database logon: user, the Unicode switch and the optional SSH tunnel, plus how the
// values reach a connection. One subclass per database type.
class TDBLogonOption : public TLogonOption {
public:
    bool UseSSH = false;
    TSSHConnectionOption SSHOption;
    QString Username;

    // "PostgreSQL" or "Oracle": the provider name of the connection.
    virtual QString GetDBType() const = 0;
    // Software\Velmora\PostgresList, Software\Velmora\OracleList.
    QString GetRegistryKey() const override;
    QString GetDisplayName() const override { return GetDBType(); }
    // "DBType: …, UseSSH: -1|0, UseUnicode: …"; never a password.
    QString GetDescription() const override;

    virtual void LoadFromConnection(const TDBConnection& connection) = 0;
    virtual void ApplyToConnection(TDBConnection& connection) const = 0;
    // The tunnel's settings and the connection's, in one step.
    void ApplyToConnectionAndTunnel(TDBConnection& connection, TSSHConnection& tunnel) const;
    void LoadFromConnectionAndTunnel(const TDBConnection& connection, const TSSHConnection& tunnel);
    virtual void InitConnection(TDBConnection& connection) const { (void)connection; }
    // Runs once the connection is open (the PostgreSQL logon aligns the client encoding).
    virtual void AfterConnect(TDBConnection& connection) const { (void)connection; }

    // "user@server:port:database" of an open connection; empty parts and a final ":" left out.
    static QString GetLogonName(const TDBConnection& connection);

protected:
    void ReadRegistry(const TRegistry& key) override;
    void WriteRegistry(TRegistry& key) const override;
    void ReadIni(const TIniFile& ini, const QString& section) override;
    void WriteIni(TIniFile& ini, const QString& section) const override;
    // A port text as a number, or the fallback when it is empty. Throws Exception for anything
    // but a number from 1 to 65535.
    static int PortNumber(const QString& port, int fallback);
};
