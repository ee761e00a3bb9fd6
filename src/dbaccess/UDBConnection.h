#pragma once

#include "dbaccess/UDBConnectionParams.h"

#include <QString>
#include <memory>
#include <vector>

class TDBProviderConnection;
class TDBProviderStatement;
class TDBQuery;

// One database session. The provider ("PostgreSQL" or "Oracle") is chosen when the object is
// made (see CreateDBConnection); server, user and options may change while it is closed.
// Queries made over the connection must not outlive it; closing the connection closes them.
class TDBConnection {
public:
    explicit TDBConnection(std::unique_ptr<TDBProviderConnection> provider);
    ~TDBConnection();
    TDBConnection(const TDBConnection&) = delete;
    TDBConnection& operator=(const TDBConnection&) = delete;

    QString ProviderName() const;

    const QString& Server() const noexcept { return FParams.Server; }
    void SetServer(const QString& value) { FParams.Server = value; }
    int Port() const noexcept { return FParams.Port; }
    void SetPort(int value) { FParams.Port = value; }
    const QString& Database() const noexcept { return FParams.Database; }
    void SetDatabase(const QString& value) { FParams.Database = value; }
    const QString& UserName() const noexcept { return FParams.UserName; }
    void SetUserName(const QString& value) { FParams.UserName = value; }
    const QString& Password() const noexcept { return FParams.Password; }
    void SetPassword(const QString& value) { FParams.Password = value; }
    int ConnectTimeout() const noexcept { return FParams.ConnectTimeoutSeconds; }
    void SetConnectTimeout(int seconds) { FParams.ConnectTimeoutSeconds = seconds; }
    TDBSpecificOptions& SpecificOptions() noexcept { return FParams.SpecificOptions; }
    const TDBSpecificOptions& SpecificOptions() const noexcept { return FParams.SpecificOptions; }
    const TDBConnectionParams& Params() const noexcept { return FParams; }

    // Throws TDBError (action "connect") with the server's or client library's message.
    void Open();
    void Close();
    bool Connected() const;
    // The server's full version text, e.g. "PostgreSQL 15.4 on x86_64-pc-linux-gnu, ...".
    QString ServerVersion();

    // Asks the server to stop the statement running on this connection (see
    // TDBProviderConnection::Cancel); may be called from any thread.
    void Cancel();
    // Limits on how long a statement of this session may run and wait for a lock, in seconds
    // (0: none; see TDBProviderConnection::SetWaitLimits). They hold until set again or the
    // connection closes.
    void SetWaitLimits(int statementSeconds, int lockSeconds);

    // Without an explicit transaction every statement commits on its own.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Whether the provider can bulk-load with "COPY … FROM STDIN" (PostgreSQL).
    bool CanCopyIn() const;
    // Runs the COPY statement with data (whole rows in the server's text form) as its input;
    // the rows stored. Throws the server's error, and then no row of data is stored.
    qint64 CopyIn(const QString& sql, const QByteArray& data);
    // A COPY started ahead of its last row; see TDBProviderConnection.
    void StartCopyIn(const QString& sql);
    void FeedCopyIn(const QByteArray& data);
    void CancelCopyIn();

    // For TDBQuery.
    TDBProviderConnection& Provider();
    void Attach(TDBQuery* query);
    void Detach(TDBQuery* query);

private:
    void CheckConnected() const;

    std::unique_ptr<TDBProviderConnection> FProvider;
    TDBConnectionParams FParams;
    std::vector<TDBQuery*> FQueries;
};

// A closed connection of the named provider: "PostgreSQL" or "Oracle", in any case. Throws
// Exception "Unknown database provider: " + name for any other name.
std::unique_ptr<TDBConnection> CreateDBConnection(const QString& providerName);
