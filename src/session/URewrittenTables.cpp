/*
 * Finds the existing destination tables that a session's run would empty or rewrite, for a prompt
 * before the run. Of reads the session's destination and load type, then hands each candidate
 * table to a shared add step. That step drops duplicates, tables not in the dictionary and tables
 * counted as empty. CountSQL bounds the count query, and Describe formats one entry for the
 * prompt.
 */
#include "session/URewrittenTables.h"

#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "session/UConvertSession.h"
#include "session/UDestBatchDBOptions.h"
#include "session/UDestSetContainOptions.h"
#include "session/UDestSchemaOptions.h"
#include "session/UItemMapItem.h"
#include "session/UNItemDestSetOptions.h"
#include "session/UNToNItemMapOptions.h"
#include "session/UTableDestOptions.h"

#include <exception>

namespace {

// "Append", "Struct Only" and any other load type leave existing rows alone.
bool Rewrites(const QString& loadType) {
    return loadType == QLatin1String("Replace") || loadType == QLatin1String("Update") ||
           loadType == QLatin1String("Upsert");
}

bool Exists(TDBDictionary& dictionary, const QString& schema, const QString& table) {
    const QStringList tables = dictionary.GetTableNames(schema);
    // A table matches under the name as given or under the dictionary's stored form of it.
    return tables.contains(table) || tables.contains(dictionary.StoredName(table));
}

// Rows up to CountLimit + 1: a count that reads no more than that, whatever the table's size.
qint64 CountRows(TDBObjectFactory& destination, const QString& schema, const QString& table) {
    try {
        TDBQuery query(destination.GetConnection());
        query.SetSQL(TRewrittenTables::CountSQL(destination.GetDictionary()->Helper(), schema, table));
        query.Open();
        // Failing queries and empty results give -1 ("not counted"), so one unreadable table does
        // not stop the listing.
        return query.Eof() ? -1 : query.Value(0).toLongLong();
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

QList<TRewrittenTable> TRewrittenTables::Of(TConvertSession& session, TDBObjectFactory* destination) {
    QList<TRewrittenTable> tables;
    if (!destination || !destination->GetDictionary() || !destination->GetConnection().Connected()) return tables;
    TDBDictionary& dictionary = *destination->GetDictionary();
    const auto add = [&](const QString& schema, const QString& table, const QString& loadType) {
        // A table reached twice, for example by two items with the same destination name, is
        // listed once, under the first item's load type.
        for (const TRewrittenTable& known : tables)
            if (known.Schema == schema && known.Table == table) return;
        if (!Exists(dictionary, schema, table)) return;
        // An empty table loses nothing.
        const qint64 rows = CountRows(*destination, schema, table);
        // An uncounted table (-1) is still listed, since it may hold rows.
        if (rows != 0) tables.append({schema, table, loadType, rows});
    };
    if (auto* set = dynamic_cast<TNItemDestSetOptions*>(&session.DestSetOptions())) {
        TDestSetContainOptions& container = set->Container();
        const QString loadType = container.BatchOptions().LoadType;
        // When the batch writes SQL files instead of the database, no table is touched.
        if (!Rewrites(loadType) || !container.BatchOptions().SaveToSqlFolder.isEmpty()) return tables;
        const auto* map = dynamic_cast<const TNToNItemMapOptions*>(&session.ItemMapOptions());
        if (!map) return tables;
        for (const TItemMapItem& item : map->Items()) {
            if (!item.Selected) continue;
            // An item whose destination is the "to be created" marker is checked under its source
            // name, turned into a table name as the container would name it.
            const QString name =
                item.DestName.compare(TItemMapItem::kToBeCreated, Qt::CaseInsensitive) == 0 ? item.SourceName : item.DestName;
            add(container.SchemaOptions().DestSchema, container.MakeTableName(name), loadType);
        }
        return tables;
    }
    // A single-table session: only a named table written to the database counts.
    if (auto* dest = dynamic_cast<TTableDestOptions*>(session.DestSetOptions().GetDestOptions())) {
        if (Rewrites(dest->GetLoadType()) && dest->GetSqlFile().isEmpty() && !dest->GetTable().isEmpty())
            add(dest->GetSchema(), dest->GetTable(), dest->GetLoadType());
    }
    return tables;
}

QString TRewrittenTables::CountSQL(const TDBHelper& helper, const QString& schema, const QString& table) {
    // With CountLimit 100000, the inner select keeps at most 100001 rows, so the count never
    // exceeds 100001 however large the table is.
    const QString limited =
        helper.AddRowLimit(QStringLiteral("select 1 from ") + helper.GetQualifiedName(schema, table), CountLimit + 1);
    return QStringLiteral("select count(*) from (") + limited + QStringLiteral(") limited_rows");
}

QString TRewrittenTables::Describe(const TRewrittenTable& table, const TDBObjectFactory& destination) {
    QString text = QStringLiteral("  ") + destination.GetDictionary()->GetQualifiedName(table.Schema, table.Table) +
                   QStringLiteral(": ") + table.LoadType;
    // Rows 100001 gives ", more than 100000 rows"; 1 gives ", 1 row"; 25 gives ", 25 rows"; -1
    // adds nothing.
    if (table.Rows > CountLimit)
        text += QStringLiteral(", more than %1 rows").arg(CountLimit);
    else if (table.Rows >= 0)
        text += QStringLiteral(", %1 row%2").arg(table.Rows).arg(table.Rows == 1 ? QString() : QStringLiteral("s"));
    return text;
}
