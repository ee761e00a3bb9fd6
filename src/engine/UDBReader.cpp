/*
 * Describes a database source and names the file its rejected rows go to, with the table name
 * turned into a usable single file name.
 */
#include "engine/UDBReader.h"

#include "platform/UUserFolders.h"

QString TDBReader::GetDescription() const {
    if (StoreType == u"Table")
        return QStringLiteral("From Table: ") + (SchemaName.isEmpty() ? TableName : SchemaName + u'.' + TableName);
    // Statements over 256 characters show only their first 40 and last 20, with a marker between
    // them.
    const QString sql = SQL.size() > 256 ? SQL.left(40) + QStringLiteral("   ......   ") + SQL.right(20) : SQL;
    return QStringLiteral("From Query: ") + sql;
}

QString TDBReader::SafeFileName(const QString& name) {
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name) {
        const bool bad = c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' ||
                         c == u'"' || c == u'<' || c == u'>' || c == u'|' || c.unicode() == 0x7F;
        safe += bad ? QChar(u'_') : c;
    }
    // Runs after the character pass, so "a..b" becomes "a__b" and "..." becomes "__.".
    safe.replace(QLatin1String(".."), QLatin1String("__"));
    return safe;
}

QString TDBReader::GetBadFileName() const {
    return TUserFolders::DocumentsDataFolder() + SafeFileName(TableName.toLower()) + QStringLiteral("_bad.csv");
}
