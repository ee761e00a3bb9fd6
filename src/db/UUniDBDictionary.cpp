/*
 * Lists the server's databases, excluding templates, sorted by name.
 */
#include "db/UUniDBDictionary.h"

QStringList TUniDBDictionary::GetDatabases() {
    return Column(QStringLiteral("SELECT datname FROM pg_database WHERE datistemplate = false ORDER BY datname"), {});
}
