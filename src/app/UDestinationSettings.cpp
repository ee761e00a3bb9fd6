/*
 * Reads the destination database type from config.ini into a process-wide value. An empty setting
 * keeps Oracle, an Oracle or Postgres name is stored in that spelling, and anything else throws.
 */
#include "app/UDestinationSettings.h"

#include "db/UDBUtil.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"

QString TDestinationSettings::FDBType = QStringLiteral("Oracle");

void TDestinationSettings::Load(const TIniFile& config) {
    const QString value = config.ReadString(QStringLiteral("Destination"), QStringLiteral("DBType")).trimmed();
    if (value.isEmpty()) {
        FDBType = QStringLiteral("Oracle");
        return;
    }
    // The value first goes through the prefix lookup and the short-name mapping, and only their
    // result is compared: Oracle matches in any case, Postgres only exactly.
    const QString type = GetShortDBType(GetDBTypeFromPrefix(value));
    if (type.compare(QLatin1String("Oracle"), Qt::CaseInsensitive) == 0)
        FDBType = QStringLiteral("Oracle");
    else if (type == u"Postgres")
        FDBType = QStringLiteral("Postgres");
    else
        throw Exception(QStringLiteral("config.ini [Destination] DBType must be Oracle or Postgres, not ") + value);
}
