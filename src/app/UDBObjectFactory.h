#pragma once

#include "platform/UObject.h"

#include <QString>
#include <memory>

class TDBDictionary;
class TDBHelper;
class TDBLogon;
class TDBLogonOption;
class TTableCreator;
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

    static std::unique_ptr<TDBDictionary> NewDictionary(const QString& dbType);
    static std::unique_ptr<TUniSqlExecutor> NewSqlExecutor();
    static std::unique_ptr<TDBHelper> NewDBHelper(const QString& dbType);
    static std::unique_ptr<TDBLogonOption> NewDBLogonOption(const QString& dbType);
    static std::unique_ptr<TDBLogon> NewDBLogon(const QString& dbType);
    static std::unique_ptr<TTableCreator> NewTableCreator(const QString& dbType);

private:
    QString FDBType;
    std::unique_ptr<TDBLogon> FLogon;
    std::unique_ptr<TDBDictionary> FDictionary;
    std::unique_ptr<TUniSqlExecutor> FSqlExecutor;
};
