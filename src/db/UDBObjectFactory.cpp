/*
 * Builds and owns one side's database services: the logon, which creates and owns the connection,
 * plus a dictionary and an SQL executor bound to that connection. The static creators turn a type
 * text into a registered class name and create the class by that name. The dictionary and executor
 * need the logon's connection, so construction order matters and destruction runs in reverse.
 */
#include "db/UDBObjectFactory.h"

#include "base/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBLogon.h"
#include "db/UDBLogonOption.h"
#include "db/UDBUtil.h"
#include "db/UUniSqlExecutor.h"
#include "dbaccess/UDBConnection.h"

TDBObjectFactory::TDBObjectFactory(QString dbType) : FDBType(std::move(dbType)) {
    // The logon comes first because it owns the connection the next two bind to.
    FLogon = NewDBLogon(FDBType);
    FDictionary = NewDictionary(FLogon->Connection());
    FSqlExecutor = NewSqlExecutor(FLogon->Connection());
}

TDBObjectFactory::~TDBObjectFactory() {
    // The dictionary and executor hold the connection's address, so they are released before the
    // logon that owns it.
    FSqlExecutor.reset();
    FDictionary.reset();
    FLogon.reset();
}

TDBConnection& TDBObjectFactory::GetConnection() const { return FLogon->Connection(); }

QString TDBObjectFactory::ServerVersion() const {
    TDBConnection& connection = GetConnection();
    // A closed connection gives empty text without asking the driver.
    if (!connection.Connected()) return {};
    try {
        return connection.ServerVersion();
    } catch (const std::exception&) {
        return {};
    }
}

std::unique_ptr<TDBDictionary> TDBObjectFactory::NewDictionary(TDBConnection& connection) {
    // For example, provider "PostgreSQL" gives "UPostgresDBDictionary.TPostgresDBDictionary". The
    // second argument names the base class the created object must be.
    auto dictionary = CreateObjectAs<TDBDictionary>(
        GetDBClassName(connection.ProviderName(), QStringLiteral("DBDictionary")), QStringLiteral("TDBDictionary"));
    dictionary->Bind(&connection);
    return dictionary;
}

std::unique_ptr<TUniSqlExecutor> TDBObjectFactory::NewSqlExecutor(TDBConnection& connection) {
    return std::make_unique<TUniSqlExecutor>(&connection);
}

std::unique_ptr<TDBConnection> TDBObjectFactory::NewConnection(const QString& dbType) {
    // The round trip through the short name normalises any spelling, for example "postgresql 15" →
    // "Postgres" → "PostgreSQL".
    return CreateDBConnection(GetDisplayDBType(GetShortDBType(dbType)));
}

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

