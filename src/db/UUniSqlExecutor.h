#pragma once

#include "db/USqlExecutor.h"

#include <functional>

class TDBConnection;

// Runs a script statement by statement on one connection (not owned). Statements that ran
// before a failing one stay applied; no transaction is started.
class TUniSqlExecutor : public TSqlExecutor {
public:
    // Told after each statement that ran, with the rows it affected; it may raise to stop the
    // script there (the statements after it are not run, the error passes to the caller).
    using TAfterStatement = std::function<void(qint64 rowsAffected)>;

    TUniSqlExecutor() = default;
    explicit TUniSqlExecutor(TDBConnection* connection) : FConnection(connection) {}

    void Bind(TDBConnection* connection) { FConnection = connection; }
    TDBConnection* Connection() const { return FConnection; }
    bool Succeeded() const { return FSucceeded; }
    void SetAfterStatement(TAfterStatement afterStatement) { FAfterStatement = std::move(afterStatement); }
    // Inside an explicit transaction, each statement runs under a savepoint: a failing one is
    // undone alone and the transaction stays usable with what ran before it.
    void SetStatementSavepoints(bool on) { FStatementSavepoints = on; }

    // Logs the whole text at debug level, splits it in the connection's dialect and runs the
    // statements in order. A failing statement raises an Exception with the server's message.
    bool Execute(const QString& sql) override;

    // Where the last Execute failed: the 1-based line of the text where the failing statement
    // starts, and the 1-based character position in that statement the server named (0 when
    // it named none). Both 0 after a run without a server error.
    int FailedLine() const { return FFailedLine; }
    int FailedPosition() const { return FFailedPosition; }
    // The text of the failing statement as it was sent.
    const QString& FailedStatement() const { return FFailedStatement; }

private:
    TDBConnection* FConnection = nullptr;
    bool FSucceeded = false;
    TAfterStatement FAfterStatement;
    bool FStatementSavepoints = false;
    int FFailedLine = 0;
    int FFailedPosition = 0;
    QString FFailedStatement;
};
