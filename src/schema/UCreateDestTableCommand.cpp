/*
 * Creates destination tables without a dialog through one table creator chosen by database type,
 * sharing a name registry with it so that names stay unique within a run. CreateFromSourceTable
 * maps a source description, creates the table and records it in the foreign-key plan, whose
 * statements CreateForeignKeys later runs. Each create puts its table description in a
 * TTableInfoInUse guard on the creator before building, then reads the names back from the
 * creator.
 */
#include "schema/UCreateDestTableCommand.h"

#include "base/ULog.h"
#include "db/UDBObjectFactory.h"
#include "db/USqlExecutor.h"
#include "db/UTableInfo.h"
#include "schema/UOracleTableCreator.h"
#include "platform/UException.h"
#include "schema/UTableCreator.h"

TCreateDestTableCommand::TCreateDestTableCommand(TSqlExecutor* executor, const QString& destDBType,
                                                 TTableInfoReader sourceReader)
    : FSourceReader(std::move(sourceReader)), FCreator(TTableCreator::NewTableCreator(destDBType)), FExecutor(executor) {
    // The creator keeps a pointer to FNames, so the registry that BeginRun clears is the one it
    // uses.
    FCreator->SetExecutor(executor);
    FCreator->SetNameRegistry(&FNames);
}

bool TCreateDestTableCommand::CreatedInThisRun(const QString& destSchema, const QString& destTable) const {
    TTableInfo info;
    info.Schema = destSchema;
    info.TableName = destTable;
    const TTableInfoInUse inUse(*FCreator, info);
    // The registry is asked with the names the creator reports for this info, not with the
    // arguments as given.
    return FNames.Holds(FCreator->CreatedSchemaName(), FCreator->CreatedTableName());
}

TCreateDestTableCommand::~TCreateDestTableCommand() = default;

QString TCreateDestTableCommand::CreateFromSourceTable(const QString& sourceType, const QString& sourceSchema,
                                                       const QString& destTable, const QString& destSchema,
                                                       const QString& destType, const QString& sourceTable) {
    TTableInfoMapper mapper(FSourceReader);
    const std::unique_ptr<TTableInfo> info =
        mapper.Map(sourceType, sourceSchema, destTable, destSchema, destType, sourceTable);
    const TTableInfoInUse inUse(*FCreator, *info);
    FCreator->BuildAndCreateTable();
    TRunTable table;
    table.SourceSchema = sourceSchema;
    table.SourceTable = sourceTable;
    // The names come from the creator after the build, so the plan and the caller see any suffix
    // it added.
    table.Schema = FCreator->CreatedSchemaName();
    table.TableName = FCreator->CreatedTableName();
    table.SourceColumns = info->FieldNames;
    table.Columns = FCreator->ColumnNames();
    // Columns are paired by position: the i-th created column gets the type of the i-th source
    // field, and value(i) yields an empty name past the end of FieldNames.
    for (qsizetype i = 0; i < table.Columns.size(); ++i)
        table.ColumnTypes.SetValue(table.Columns[i], info->FieldTypes.Value(info->FieldNames.value(i)));
    table.ForeignKeys = info->ForeignKeys;
    table.KeyColumns = FCreator->KeyColumnNames();
    table.KeyKnown = true;
    FForeignKeys.AddTable(table);
    return FCreator->CreatedTableName();
}

QString TCreateDestTableCommand::CreateFromFieldList(const QString& destSchema, const QString& destTable,
                                                     const TNameValueList& fields) {
    // Every column is marked nullable, unindexed, not a key and not auto-incremented, and the
    // table is not added to the foreign-key plan.
    TTableInfo info;
    info.Schema = destSchema;
    info.TableName = FCreator->NormalizeTableName(destTable);
    for (qsizetype i = 0; i < fields.Count(); ++i) {
        const QString name = FCreator->NormalizeFieldName(fields.Name(i));
        info.FieldNames << name;
        // Added, not set: two columns whose names differ only in case keep an entry each.
        if (!fields.ValueFromIndex(i).isEmpty()) info.FieldTypes.Add(name + u'=' + fields.ValueFromIndex(i));
        info.NotNulls.Add(name + QStringLiteral("=false"));
        info.IndexTypes.Add(name + QStringLiteral("=no"));
        info.PrimaryKeys.Add(name + QStringLiteral("=false"));
        info.AutoIncrements.Add(name + QStringLiteral("=false"));
    }
    const TTableInfoInUse inUse(*FCreator, info);
    FCreator->BuildAndExecute();
    return FCreator->CreatedTableName();
}

void TCreateDestTableCommand::SetServerVersion(const QString& versionText) {
    // Only an Oracle creator has a name limit to set; with any other creator the version text is
    // ignored.
    if (auto* oracle = dynamic_cast<TOracleTableCreator*>(FCreator.get()))
        oracle->SetMaxNameLength(TOracleTableCreator::MaxNameLengthOfServer(versionText));
}

void TCreateDestTableCommand::CreateIndexes() { FCreator->ExecuteIndexes(); }

QStringList TCreateDestTableCommand::CreateForeignKeys() {
    QStringList refused;
    TLogger& log = TLog::GetLogger(QStringLiteral("cmdline"));
    for (const TForeignKeyPlan::TStatement& statement : FForeignKeys.Statements(*FCreator)) {
        try {
            if (!FExecutor) throw Exception(QStringLiteral("no SQL executor set"));
            // Each statement runs on its own, so a refusal is collected and the loop goes on to
            // the next key.
            FExecutor->Execute(statement.Sql);
            log.Info(QStringLiteral("The foreign key %1 of %2 to %3 is created.").arg(statement.Name, statement.Table, statement.RefTable));
        } catch (const std::exception& e) {
            const QString message = QStringLiteral("The foreign key %1 of %2 to %3 could not be created (the rows stay loaded): %4")
                                        .arg(statement.Name, statement.Table, statement.RefTable, QString::fromUtf8(e.what()).trimmed());
            refused << message;
        }
    }
    return refused;
}
