#pragma once

#include "db/UDBLogonOption.h"

// A PostgreSQL logon: server, port and database.
class TPostgresDBLogonOption : public TDBLogonOption {
public:
    QString Server;
    QString Database;
    QString Port;

    QString GetDBType() const override { return QStringLiteral("PostgreSQL"); }
    bool Validate() override;
    void LoadFromParams(const TNameValueList& params) override;
    QList<std::pair<QString, QString>> GetParams() const override;
    void LoadFromConnection(const TDBConnection& connection) override;
    void ApplyToConnection(TDBConnection& connection) const override;
    // Makes the client encoding follow a UTF8 server; logs what it finds, never fails.
    void AfterConnect(TDBConnection& connection) const override;

protected:
    void ReadRegistry(const TRegistry& key) override;
    void WriteRegistry(TRegistry& key) const override;
    void ReadIni(const TIniFile& ini, const QString& section) override;
    void WriteIni(TIniFile& ini, const QString& section) const override;
};
