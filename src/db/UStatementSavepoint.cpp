#include "db/UStatementSavepoint.h"

#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"

namespace {
const QString kName = QStringLiteral("tarnlight_savepoint");

void Exec(TDBConnection& connection, const QString& sql) {
    TDBQuery query(connection);
    query.SetParamCheck(false);
    query.SetSQL(sql);
    query.Execute();
}
}  // namespace

QString TStatementSavepoint::SetSQL() { return QStringLiteral("SAVEPOINT ") + kName; }
QString TStatementSavepoint::RollbackSQL() { return QStringLiteral("ROLLBACK TO SAVEPOINT ") + kName; }
QString TStatementSavepoint::ReleaseSQL() { return QStringLiteral("RELEASE SAVEPOINT ") + kName; }

void TStatementSavepoint::Run(TDBConnection& connection, const std::function<void()>& work) {
    if (!connection.InTransaction()) {
        work();
        return;
    }
    // Oracle undoes a failed statement by itself and knows no RELEASE.
    const bool oracle = connection.ProviderName().compare(QLatin1String("Oracle"), Qt::CaseInsensitive) == 0;
    try {
        Exec(connection, SetSQL());
    } catch (const Exception&) {
        // No transaction on the server after all (a COMMIT typed by the user ended it): each
        // statement then stands on its own anyway.
        work();
        return;
    }
    try {
        work();
    } catch (...) {
        try {
            Exec(connection, RollbackSQL());
            if (!oracle) Exec(connection, ReleaseSQL());
        } catch (const Exception&) {
            // The work's own error says more.
        }
        throw;
    }
    if (oracle) return;
    try {
        Exec(connection, ReleaseSQL());
    } catch (const Exception&) {
        // The work ended the transaction itself (a typed COMMIT or ROLLBACK): nothing to release.
    }
}
