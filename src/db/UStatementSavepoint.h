#pragma once

#include <QString>
#include <functional>

class TDBConnection;

// Runs work under a savepoint of the connection's open transaction, so that a failing
// statement is undone alone and the transaction keeps what ran before it (PostgreSQL would
// otherwise refuse every later statement until the transaction ends, and the changes made so
// far could only be rolled back). Outside an explicit transaction the work runs as it is. The
// work's error passes on unchanged.
class TStatementSavepoint {
public:
    static void Run(TDBConnection& connection, const std::function<void()>& work);

    // The statements it sends: set, go back to, release (PostgreSQL only; Oracle has none).
    static QString SetSQL();
    static QString RollbackSQL();
    static QString ReleaseSQL();
};
