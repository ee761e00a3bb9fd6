/*
 * Holds one side's logon, dictionary and SQL executor, made for a database type string. Static
 * helpers create that type's database-specific classes: the dictionary, helper, logon option and
 * table creator come from CreateObjectAs, using a class name built from the type and a role such
 * as "DBDictionary". The logon and the SQL executor are constructed directly.
 */
#include "app/UDBObjectFactory.h"

#include "app/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBLogon.h"
#include "db/UDBLogonOption.h"
#include "db/UDBUtil.h"
#include "db/UUniSqlExecutor.h"
#include "schema/UTableCreator.h"

TDBObjectFactory::TDBObjectFactory(QString dbType) : FDBType(std::move(dbType)) {
    // FDBType is used rather than dbType, because the parameter has already been moved from.
    FLogon = NewDBLogon(FDBType);
    FDictionary = NewDictionary(FDBType);
    FSqlExecutor = NewSqlExecutor();
}

// Releases the objects in the reverse of their creation, so the dictionary and executor are gone
// before the logon.
TDBObjectFactory::~TDBObjectFactory() {
    FSqlExecutor.reset();
    FDictionary.reset();
    FLogon.reset();
}

std::unique_ptr<TDBDictionary> TDBObjectFactory::NewDictionary(const QString& dbType) {
    return CreateObjectAs<TDBDictionary>(GetDBClassName(dbType, QStringLiteral("DBDictionary")),
                                         QStringLiteral("TDBDictionary"));
}

std::unique_ptr<TUniSqlExecutor> TDBObjectFactory::NewSqlExecutor() { return std::make_unique<TUniSqlExecutor>(); }

std::unique_ptr<TDBHelper> TDBObjectFactory::NewDBHelper(const QString& dbType) {
    return CreateObjectAs<TDBHelper>(GetDBClassName(dbType, QStringLiteral("DBHelper")), QStringLiteral("TDBHelper"));
}

std::unique_ptr<TDBLogonOption> TDBObjectFactory::NewDBLogonOption(const QString& dbType) {
    return CreateObjectAs<TDBLogonOption>(GetDBClassName(dbType, QStringLiteral("DBLogonOption")),
                                          QStringLiteral("TDBLogonOption"));
}

std::unique_ptr<TDBLogon> TDBObjectFactory::NewDBLogon(const QString& dbType) {
    return std::make_unique<TDBLogon>(dbType);
}

std::unique_ptr<TTableCreator> TDBObjectFactory::NewTableCreator(const QString& dbType) {
    return CreateObjectAs<TTableCreator>(GetDBClassName(dbType, QStringLiteral("TableCreator")),
                                         QStringLiteral("TTableCreator"));
}
