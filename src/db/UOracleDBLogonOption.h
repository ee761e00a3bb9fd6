#pragma once

#include "db/UDBLogonOption.h"

// An Oracle logon: a direct "host:port:SID" connection, an EZConnect "host:port/service" or a
// net service name (alias).
class TOracleDBLogonOption : public TDBLogonOption {
public:
    QString Protocol;  // "TCP/IP Connect" or "OCI Connect"
    QString Server;
    QString Port;
    QString Database;  // the SID, or the whole target (alias, host:port/service, host:port:SID)
    QString Mode;      // "normal", "sysdba" or "sysoper"

    QString GetDBType() const override { return QStringLiteral("Oracle"); }
    bool Validate() override;
    void LoadFromParams(const TNameValueList& params) override;
    QList<std::pair<QString, QString>> GetParams() const override;
    void LoadFromConnection(const TDBConnection& connection) override;
    void ApplyToConnection(TDBConnection& connection) const override;
    // Server:Port:Database, or Database alone when it names the whole target.
    QString GetServerString() const;

protected:
    void ReadRegistry(const TRegistry& key) override;
    void WriteRegistry(TRegistry& key) const override;
    void ReadIni(const TIniFile& ini, const QString& section) override;
    void WriteIni(TIniFile& ini, const QString& section) const override;
};
