/*
 * Collects the tables a run creates or loads, keyed by source schema and table, and turns their
 * source foreign keys into destination constraint statements. Statements maps each key column and
 * referenced column to its destination name. It leaves a key out, with a log line, when the
 * referenced table was not collected, a column was not copied, the creator rejects the pair of
 * types, or the creator needs a primary key that the referenced columns do not match. Targets are
 * looked up only among tables already added, so every table should be added before Statements is
 * called.
 */
#include "schema/UForeignKeyPlan.h"

#include "base/ULog.h"
#include "schema/UTableCreator.h"

namespace {
// The destination column that source column `column` went into; empty when none did. A table
// the run only loads is searched by name, in any case (Oracle's upper-case names).
QString DestColumn(const TRunTable& table, const QString& column) {
    // With a source column list, Columns is read in step with it: the source name's index picks
    // the destination name. An uncopied column has index -1, and value() gives empty for it.
    if (!table.SourceColumns.isEmpty()) return table.Columns.value(table.SourceColumns.indexOf(column));
    qsizetype at = table.Columns.indexOf(column);
    // The exact match is tried first; the loop runs only while nothing is found, so the first
    // match that ignores case wins: "id" finds "ID".
    for (qsizetype i = 0; i < table.Columns.size() && at < 0; ++i)
        if (table.Columns[i].compare(column, Qt::CaseInsensitive) == 0) at = i;
    return at < 0 ? QString() : table.Columns.value(at);
}

QString Shown(const QString& schema, const QString& table) { return schema.isEmpty() ? table : schema + u'.' + table; }
}  // namespace

void TForeignKeyPlan::AddTable(const TRunTable& table) {
    // Adding the same source table again replaces the earlier entry, so its keys are planned once,
    // from the last description.
    for (TRunTable& known : FTables)
        if (known.SourceSchema == table.SourceSchema && known.SourceTable == table.SourceTable) {
            known = table;
            return;
        }
    FTables.append(table);
}

const TRunTable* TForeignKeyPlan::FindSource(const QString& schema, const QString& table) const {
    for (const TRunTable& known : FTables)
        if (known.SourceSchema == schema && known.SourceTable == table) return &known;
    return nullptr;
}

QList<TForeignKeyPlan::TStatement> TForeignKeyPlan::Statements(TTableCreator& creator) const {
    TLogger& log = TLog::GetLogger(QStringLiteral("cmdline"));
    QList<TStatement> statements;
    for (const TRunTable& table : FTables) {
        for (const TForeignKeyInfo& key : table.ForeignKeys) {
            const QString source = Shown(table.SourceSchema, table.SourceTable);
            const TRunTable* target = FindSource(key.RefSchema, key.RefTable);
            if (!target) {
                log.Info(QStringLiteral("The foreign key %1 of %2 refers to %3, which this run neither creates nor loads: "
                                        "it is left out.")
                             .arg(key.Name, source, Shown(key.RefSchema, key.RefTable)));
                continue;
            }
            TForeignKeyInfo created = key;
            created.Columns.clear();
            created.RefColumns.clear();
            created.RefSchema = target->Schema;
            created.RefTable = target->TableName;
            // Only the first missing column and the first type mismatch are kept for the message,
            // although the loop still maps every pair.
            QString missing, mismatch;
            // Column pairs beyond the shorter of the two lists are ignored.
            for (qsizetype i = 0; i < key.Columns.size() && i < key.RefColumns.size(); ++i) {
                const QString column = DestColumn(table, key.Columns[i]);
                const QString refColumn = DestColumn(*target, key.RefColumns[i]);
                if (column.isEmpty() && missing.isEmpty()) missing = Shown(source, key.Columns[i]);
                if (refColumn.isEmpty() && missing.isEmpty()) missing = Shown(Shown(key.RefSchema, key.RefTable), key.RefColumns[i]);
                const QString type = table.ColumnTypes.Value(column), refType = target->ColumnTypes.Value(refColumn);
                // When a type is unknown on either side the check is skipped, so a column without
                // a recorded type never blocks the key.
                if (mismatch.isEmpty() && !type.isEmpty() && !refType.isEmpty() && !creator.ForeignKeyTypesMatch(type, refType))
                    mismatch = QStringLiteral("%1 (%2) and %3 (%4)").arg(column, type, refColumn, refType);
                created.Columns << column;
                created.RefColumns << refColumn;
            }
            if (!missing.isEmpty()) {
                log.Warn(QStringLiteral("The foreign key %1 of %2 is left out: the column %3 was not copied.").arg(key.Name, source, missing));
                continue;
            }
            if (!mismatch.isEmpty()) {
                log.Warn(QStringLiteral("The foreign key %1 of %2 is left out: the destination cannot join the columns %3.")
                             .arg(key.Name, source, mismatch));
                continue;
            }
            // Both lists are sorted first, so order does not matter: a key on (b,a) matches a
            // primary key (a,b). A target whose key is not known passes unchecked.
            if (creator.ForeignKeyNeedsPrimaryKey() && target->KeyKnown) {
                QStringList wanted = created.RefColumns, primary = target->KeyColumns;
                wanted.sort();
                primary.sort();
                if (wanted != primary) {
                    log.Warn(QStringLiteral("The foreign key %1 of %2 is left out: it refers to (%3) of %4, which is not "
                                            "that table's primary key, and the destination wants a key constraint there.")
                                 .arg(key.Name, source, created.RefColumns.join(u','),
                                      Shown(target->Schema, target->TableName)));
                    continue;
                }
            }
            const TTableCreator::TForeignKeySql sql = creator.ForeignKeySql(table.Schema, table.TableName, created);
            // Each statement carries the constraint name, both destination tables as schema.table
            // text, and the SQL the creator built.
            statements.append({sql.Name, Shown(table.Schema, table.TableName), Shown(target->Schema, target->TableName), sql.Sql});
        }
    }
    return statements;
}
