/*
 * Wraps a provider connection behind one interface and keeps the list of queries attached to it.
 * Connect and transaction calls report to the call observer before reaching the provider, and most
 * server calls first check that the provider is connected. Close releases each attached query's
 * statement before the provider session closes, and destruction tells every query its connection
 * is gone.
 */
#include "dbaccess/UDBConnection.h"

#include "dbaccess/UDBCallObserver.h"
#include "dbaccess/UDBProvider.h"
#include "dbaccess/UDBQuery.h"
#include "dbaccess/UOracleProvider.h"
#include "dbaccess/UPostgresProvider.h"
#include "platform/UException.h"

#include <algorithm>

TDBConnection::TDBConnection(std::unique_ptr<TDBProviderConnection> provider) : FProvider(std::move(provider)) {}

TDBConnection::~TDBConnection() {
    // Queries still alive lose their connection; their provider statements go first so that
    // no statement outlives the session it belongs to.
    for (TDBQuery* query : std::vector<TDBQuery*>(FQueries)) query->ConnectionGone();
    FQueries.clear();
    try {
        // Close errors are swallowed, because an exception leaving a destructor would terminate
        // the program.
        FProvider->Close();
    } catch (...) {
    }
}

QString TDBConnection::ProviderName() const { return FProvider->ProviderName(); }

void TDBConnection::Open() {
    // Opening a connection that is already open does nothing and is not reported to the observer.
    if (FProvider->Connected()) return;
    TDBCallObserver::Notify(TDBCallObserver::TCall::Connect, FParams.Server);
    FProvider->Open(FParams);
}

void TDBConnection::Close() {
    for (TDBQuery* query : FQueries) query->ReleaseStatement();
    FProvider->Close();
}

bool TDBConnection::Connected() const { return FProvider->Connected(); }

void TDBConnection::CheckConnected() const {
    if (!FProvider->Connected()) throw Exception(QStringLiteral("Connection is not open"));
}

QString TDBConnection::ServerVersion() {
    CheckConnected();
    return FProvider->ServerVersion();
}

void TDBConnection::Cancel() { FProvider->Cancel(); }

void TDBConnection::SetWaitLimits(int statementSeconds, int lockSeconds) {
    CheckConnected();
    // Negative limits are clamped to 0; for example, (-5, 30) reaches the provider as (0, 30).
    FProvider->SetWaitLimits(std::max(statementSeconds, 0), std::max(lockSeconds, 0));
}

void TDBConnection::StartTransaction() {
    CheckConnected();
    TDBCallObserver::Notify(TDBCallObserver::TCall::Commit, QStringLiteral("start transaction"));
    FProvider->StartTransaction();
}

void TDBConnection::Commit() {
    CheckConnected();
    TDBCallObserver::Notify(TDBCallObserver::TCall::Commit, QStringLiteral("commit"));
    FProvider->Commit();
}

void TDBConnection::Rollback() {
    CheckConnected();
    TDBCallObserver::Notify(TDBCallObserver::TCall::Commit, QStringLiteral("rollback"));
    FProvider->Rollback();
}

// A closed connection answers false without asking the provider.
bool TDBConnection::InTransaction() const { return FProvider->Connected() && FProvider->InTransaction(); }

bool TDBConnection::CanCopyIn() const { return FProvider->Connected() && FProvider->CanCopyIn(); }

qint64 TDBConnection::CopyIn(const QString& sql, const QByteArray& data) {
    CheckConnected();
    if (!FProvider->CanCopyIn())
        throw Exception(QStringLiteral("The %1 provider cannot copy rows in bulk").arg(FProvider->ProviderName()));
    return FProvider->CopyIn(sql, data);
}

void TDBConnection::StartCopyIn(const QString& sql) {
    // Where CopyIn throws, StartCopyIn silently does nothing on a closed connection or a provider
    // without bulk copy. FeedCopyIn and CancelCopyIn only skip when the connection is closed.
    if (FProvider->Connected() && FProvider->CanCopyIn()) FProvider->StartCopyIn(sql);
}

void TDBConnection::FeedCopyIn(const QByteArray& data) {
    if (FProvider->Connected()) FProvider->FeedCopyIn(data);
}

void TDBConnection::CancelCopyIn() {
    if (FProvider->Connected()) FProvider->CancelCopyIn();
}

TDBProviderConnection& TDBConnection::Provider() {
    CheckConnected();
    return *FProvider;
}

void TDBConnection::Attach(TDBQuery* query) { FQueries.push_back(query); }

void TDBConnection::Detach(TDBQuery* query) {
    FQueries.erase(std::remove(FQueries.begin(), FQueries.end(), query), FQueries.end());
}

std::unique_ptr<TDBConnection> CreateDBConnection(const QString& providerName) {
    const QString name = providerName.trimmed();
    // The provider name is trimmed and matched ignoring case, so ' postgresql ' selects
    // PostgreSQL. The error message shows the name as it was given.
    if (name.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TDBConnection>(NewPostgresProviderConnection());
    if (name.compare(QLatin1String("Oracle"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TDBConnection>(NewOracleProviderConnection());
    throw Exception(QStringLiteral("Unknown database provider: ") + providerName);
}
