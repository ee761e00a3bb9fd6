#include "db/UUniSqlExecutor.h"

#include "platform/UException.h"

bool TUniSqlExecutor::Execute(const QString& sql) {
    if (sql.trimmed().isEmpty()) return true;
    throw Exception(QStringLiteral("No connection to run the script on"));
}
