/*
 * Proposes a destination column type for each column of a query's result from its field kind,
 * through the field-type map set to the destination database. The destination's helper then adds
 * its extra type names to those lines, and the kinds and the result are logged at debug level.
 */
#include "schema/UTableCreateHelper.h"

#include "base/ULog.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"

void TTableCreateHelper::BuildFromFieldKinds(const TNameValueList& kinds, const QString& destDBType) {
    FTypeMap.SetDestDBType(destDBType);
    TLogger& log = TLog::GetLogger();
    log.Debug(QStringLiteral("Source DB Type: Query"));
    log.Debug(kinds.Lines().join(u'\n'));
    // Cleared first, so that a second call keeps no column of an earlier kinds list.
    ProposedTypes.Clear();
    for (qsizetype i = 0; i < kinds.Count(); ++i)
        ProposedTypes.SetValue(kinds.Name(i), FTypeMap.GetTypeForFieldKind(kinds.ValueFromIndex(i)));
    QStringList lines = ProposedTypes.Lines();
    TDBObjectFactory::NewDBHelper(destDBType)->AddExtraTypeNames(lines);
    ProposedTypes = TNameValueList(lines);
    log.Debug(QStringLiteral("Dest DB Type: ") + destDBType);
    log.Debug(ProposedTypes.Lines().join(u'\n'));
}
