#pragma once

#include "db/USqlExecutor.h"

class TDBConnection;

// Runs a script statement by statement on one connection (not owned). Statements that ran
// before a failing one stay applied; no transaction is started.
class TUniSqlExecutor : public TSqlExecutor {
public:
    TUniSqlExecutor() = default;
    explicit TUniSqlExecutor(TDBConnection* connection) : FConnection(connection) {}

    void Bind(TDBConnection* connection) { FConnection = connection; }
    TDBConnection* Connection() const { return FConnection; }
    bool Succeeded() const { return FSucceeded; }

    // Logs the whole text at debug level, splits it in the connection's dialect and runs the
    // statements in order. A failing statement raises an Exception with the server's message.
    bool Execute(const QString& sql) override;

private:
    TDBConnection* FConnection = nullptr;
    bool FSucceeded = false;
};
