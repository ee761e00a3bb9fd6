/*
 * Holds an SQL window's own database connection, opened from the side's logon on the first
 * BeginWork, which also starts a transaction whenever none is open. After a run, SettleWork
 * decides whether uncommitted changes remain, asking the server when the helper supplies a check
 * and otherwise going by what ran, and commits a transaction that holds none. Commit and Rollback
 * end the transaction on request. FLock guards only the publishing and removal of FConnection, so
 * Cancel can reach the connection while another thread runs statements on it.
 */
#include "ui/tools/USqlWindowConnection.h"

#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UStatementSavepoint.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"

TSqlWindowConnection::TSqlWindowConnection(TDBObjectFactory& side) : FSide(side) {}

TSqlWindowConnection::~TSqlWindowConnection() {
    // Close errors are swallowed so destruction never throws.
    try {
        Close();
    } catch (...) {
    }
}

void TSqlWindowConnection::BeginWork() {
    if (!FConnection) {
        if (!FSide.GetLogon()) throw Exception(QStringLiteral("The SQL window is not bound to a database."));
        std::unique_ptr<TDBConnection> connection = FSide.GetLogon()->OpenConnection();
        // The dictionary is built before the connection is published; if it throws, the local
        // connection is destroyed, FConnection stays null and the next BeginWork tries again.
        FDictionary = TDBObjectFactory::NewDictionary(*connection);
        std::lock_guard lock(FLock);
        FConnection = std::move(connection);
    }
    if (!FConnection->InTransaction()) FConnection->StartTransaction();
}

bool TSqlWindowConnection::IsOpen() const { return FConnection && FConnection->Connected(); }

TDBConnection& TSqlWindowConnection::Connection() const {
    if (!FConnection) throw Exception(QStringLiteral("The SQL window has no connection yet."));
    return *FConnection;
}

TDBDictionary& TSqlWindowConnection::Dictionary() const {
    if (!FDictionary) throw Exception(QStringLiteral("The SQL window has no connection yet."));
    return *FDictionary;
}

const TDBHelper& TSqlWindowConnection::Helper() const {
    return Dictionary().Helper();
}

bool TSqlWindowConnection::SettleWork(bool ranChanges) {
    if (!FConnection || !FConnection->Connected()) {
        FHasChanges = false;
        return false;
    }
    bool changes = ranChanges || FHasChanges;
    const QString check = Helper().GetPendingChangesSQL();
    // Without a check, or outside a transaction, the caller's flag or earlier changes decide
    // alone.
    if (!check.isEmpty() && FConnection->InTransaction()) {
        try {
            TStatementSavepoint::Run(*FConnection, [&] {
                TDBQuery query(*FConnection);
                query.SetSQL(check);
                query.Open();
                // Only a first value of "1", ignoring spaces, means changes are pending; an empty
                // result means none.
                changes = !query.Eof() && query.Value(0).trimmed() == QLatin1String("1");
            });
        } catch (const Exception&) {
            // A server that cannot tell: what ran decides.
        }
    }
    FHasChanges = changes;
    // Nothing to keep: the transaction ends, so an open result holds no locks meanwhile (a
    // result still being read survives the commit).
    if (!FHasChanges && FConnection->InTransaction()) FConnection->Commit();
    return FHasChanges;
}

void TSqlWindowConnection::Commit() {
    if (FConnection && FConnection->InTransaction()) FConnection->Commit();
    FHasChanges = false;
}

void TSqlWindowConnection::Rollback() {
    if (FConnection && FConnection->InTransaction()) FConnection->Rollback();
    FHasChanges = false;
}

void TSqlWindowConnection::Cancel() {
    std::lock_guard lock(FLock);
    if (FConnection) FConnection->Cancel();
}

void TSqlWindowConnection::Close() {
    FDictionary.reset();
    std::unique_ptr<TDBConnection> connection;
    {
        std::lock_guard lock(FLock);
        // Taken out under the lock, so Cancel sees either the live connection or null; closing
        // happens outside the lock, and a Cancel does not wait for it.
        connection = std::move(FConnection);
    }
    FHasChanges = false;
    if (connection) connection->Close();
}
