/*
 * Runs a script on the bound connection one split statement at a time, optionally wrapping each in
 * a savepoint. It records where the first failure happened so a caller can point at it.
 */
#include "db/UUniSqlExecutor.h"

#include "base/ULog.h"
#include "db/USqlStatementSplitter.h"
#include "db/UStatementSavepoint.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBError.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"

bool TUniSqlExecutor::Execute(const QString& sql) {
    TLog::GetLogger().Debug(sql);
    FSucceeded = true;
    // The failure details are cleared before any check, so even a missing connection leaves no
    // stale position from the previous run.
    FFailedLine = FFailedPosition = 0;
    FFailedStatement.clear();
    if (!FConnection) throw Exception(QStringLiteral("The SQL executor has no connection."));
    const auto dialect = FConnection->ProviderName().compare(QLatin1String("Oracle"), Qt::CaseInsensitive) == 0
                             ? TSqlStatementSplitter::Oracle
                             : TSqlStatementSplitter::Postgres;
    const auto statements = TSqlStatementSplitter::Split(sql, dialect);
    TDBQuery query(*FConnection);
    query.SetParamCheck(false);
    for (const auto& statement : statements) {
        qint64 affected = 0;
        try {
            const auto run = [&] {
                query.SetSQL(statement.Text);
                affected = query.Execute();
            };
            if (FStatementSavepoints)
                TStatementSavepoint::Run(*FConnection, run);
            else
                run();
        } catch (const Exception& e) {
            FSucceeded = false;
            FFailedLine = statement.Line;
            FFailedStatement = statement.Text;
            if (const auto* dbError = dynamic_cast<const TDBError*>(&e)) FFailedPosition = dbError->Position();
            // Callers receive the base Exception with the same message, so the server's position
            // is read above while the TDBError is still at hand.
            throw Exception(e.Message());
        }
        if (FAfterStatement) {
            try {
                FAfterStatement(affected);
            } catch (...) {
                FSucceeded = false;
                throw;
            }
        }
    }
    return FSucceeded;
}
