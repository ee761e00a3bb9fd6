#pragma once

#include "platform/UObject.h"

#include <QString>
#include <memory>

class TDBConnection;
class TDBDictionary;
class TDBHelper;
class TDBLogon;
class TDBLogonOption;
class TUniSqlExecutor;

// The database services of one side: its logon (which owns the connection), dictionary and
// SQL executor, plus creation of the side's database-specific classes by type and role.
class TDBObjectFactory : public TObject {
public:
    // Creates the logon, then the dictionary and SQL executor on the logon's connection.
    // Throws when a class of the type is not registered.
    explicit TDBObjectFactory(QString dbType);
    ~TDBObjectFactory() override;

    virtual QString GetDBType() const { return FDBType; }
    virtual TDBDictionary* GetDictionary() const { return FDictionary.get(); }
    virtual TDBLogon* GetLogon() const { return FLogon.get(); }
    virtual TUniSqlExecutor* GetSqlExecutor() const { return FSqlExecutor.get(); }

    // The side's connection (owned by the logon).
    TDBConnection& GetConnection() const;
    // The server's version text when the connection is open, else empty.
    QString ServerVersion() const;

    // A dictionary bound to the connection, of the connection's database type.
    static std::unique_ptr<TDBDictionary> NewDictionary(TDBConnection& connection);
    static std::unique_ptr<TUniSqlExecutor> NewSqlExecutor(TDBConnection& connection);
    // A closed connection of the type's provider.
    static std::unique_ptr<TDBConnection> NewConnection(const QString& dbType);
    static std::unique_ptr<TDBHelper> NewDBHelper(const QString& dbType);
    static std::unique_ptr<TDBLogonOption> NewDBLogonOption(const QString& dbType);
    static std::unique_ptr<TDBLogon> NewDBLogon(const QString& dbType);

private:
    QString FDBType;
    std::unique_ptr<TDBLogon> FLogon;
    std::unique_ptr<TDBDictionary> FDictionary;
    std::unique_ptr<TUniSqlExecutor> FSqlExecutor;
};
