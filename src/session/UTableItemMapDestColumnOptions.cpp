/*
 * Keeps, for an item map, the chosen destination table of each source table and a stored column
 * map text per source table, saved to and loaded from one ini section. For each item,
 * EnsureDestTable decides whether to load a table that already exists, describe a table for an
 * offline SQL script, or create the table through a create-table command made on first use.
 * ApplyFieldsMap then either builds a fresh column map from the new structure or applies the
 * stored one; the FCreated flag carries that decision from the first call to the second. BeginRun
 * clears the per-run script names, keys and file names, AfterConvertItem records script tables for
 * foreign keys and runs pending index statements, and FinishRun creates the foreign keys in the
 * database or writes them to a script file of their own.
 */
#include "session/UTableItemMapDestColumnOptions.h"

#include "base/UDBGlobalStore.h"
#include "base/ULog.h"
#include "base/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "db/UTableInfo.h"
#include "db/UUniSqlExecutor.h"
#include "engine/UFlatFileWriter.h"
#include "engine/USqlPlusScript.h"
#include "engine/UTableStruct.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "platform/UTextEncoding.h"
#include "schema/UCreateDestTableCommand.h"
#include "schema/UScriptTableBuilder.h"
#include "session/UDestBatchDBOptions.h"
#include "session/UDestOptions.h"
#include "session/UDestSchemaOptions.h"
#include "session/UDestSetContainOptions.h"
#include "session/UItemMapSettings.h"
#include "session/UNItemDestSetOptions.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/UTableDestOptions.h"
#include "session/UTableSourceOptions.h"

#include <QDir>
#include <QFile>

namespace {
const TClassRegistration<TTableItemMapDestColumnOptions> kTTableItemMapDestColumnOptionsRegistration("TTableItemMapDestColumnOptions");

// The source side's dictionary describes the tables a new destination table is made from.
std::unique_ptr<TTableInfo> ReadSourceTableInfo(const QString& schema, const QString& table) {
    // Throws instead of dereferencing a null factory; the function is handed to the command and
    // the script builder, so the dictionary is read only when they ask for a table.
    if (!TDBGlobalStore::SourceFactory) throw Exception(QStringLiteral("There is no source database connection."));
    return TDBGlobalStore::SourceFactory->GetDictionary()->GetTableInfo(schema, table);
}
}  // namespace

TTableItemMapDestColumnOptions::TTableItemMapDestColumnOptions() = default;

TTableItemMapDestColumnOptions::~TTableItemMapDestColumnOptions() = default;

// Throws, naming the real class or "nil" for a null set, when the source set is not the item kind,
// so callers can use the reference without checks.
TNItemSourceSetOptions& TTableItemMapDestColumnOptions::SourceSet() const {
    auto* set = dynamic_cast<TNItemSourceSetOptions*>(FSourceSet);
    if (!set)
        throw Exception(QStringLiteral("Cast Error: TSourceSetOptions to TNItemSourceSetOptions, Real type: ") +
                        (FSourceSet ? FSourceSet->ClassName() : QStringLiteral("nil")));
    return *set;
}

// Same check on the destination set as SourceSet, returning that set's container.
TDestSetContainOptions& TTableItemMapDestColumnOptions::Container() const {
    auto* set = dynamic_cast<TNItemDestSetOptions*>(FDestSet);
    if (!set)
        throw Exception(QStringLiteral("Cast Error: TDestSetOptions to TNItemDestSetOptions, Real type: ") +
                        (FDestSet ? FDestSet->ClassName() : QStringLiteral("nil")));
    return set->Container();
}

// Made once and then reused, so tables created by earlier items stay known to CreatedInThisRun and
// to the foreign-key plan; throws when no destination is connected.
TCreateDestTableCommand& TTableItemMapDestColumnOptions::Command() {
    if (!FCommand) {
        TDBObjectFactory* dest = TDestSchemaOptions::ConnectedDestFactory();
        if (!dest) throw Exception(QStringLiteral("There is no destination database connection."));
        FCommand = std::make_unique<TCreateDestTableCommand>(dest->GetSqlExecutor(), dest->GetDBType(),
                                                             &ReadSourceTableInfo);
        FCommand->SetServerVersion(dest->ServerVersion());
    }
    return *FCommand;
}

// Table maps are written in FItems order; the buffered file reaches disk only through UpdateFile.
void TTableItemMapDestColumnOptions::Save(const QString& fileName, const QString& section) {
    TItemMapSettings settings;
    for (const TItemMapItem& item : *FItems) settings.TableMaps << TItemMapEntry{item.Selected, item.SourceName, item.DestName};
    settings.FieldsMaps = FFieldsMaps;
    TIniFile ini(fileName, TIniFile::Buffered);
    settings.Save(ini, section);
    ini.UpdateFile();
}

void TTableItemMapDestColumnOptions::Load(const QString& fileName, const QString& section) {
    const TItemMapSettings settings = TItemMapSettings::Load(TIniFile(fileName), section);
    // Each stored entry updates the first not-yet-matched item with its source name, otherwise it
    // is appended. Example: items [A, B] and file entries [B, C] update B, append C and leave A as
    // it was.
    QList<bool> matched(FItems->size(), false);
    for (const TItemMapEntry& entry : settings.TableMaps) {
        qsizetype i = 0;
        while (i < FItems->size() && (matched[i] || (*FItems)[i].SourceName != entry.SourceName)) ++i;
        if (i == FItems->size()) {
            FItems->append({entry.Selected, entry.SourceName, entry.DestName});
            matched.append(true);
            continue;
        }
        (*FItems)[i].Selected = entry.Selected;
        (*FItems)[i].DestName = entry.DestName;
        matched[i] = true;
    }
    FFieldsMaps = settings.FieldsMaps;
    // A load never leaves a pending rebuild of the column map.
    FCreated = false;
}

bool TTableItemMapDestColumnOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TTableItemMapDestColumnOptions*>(&other);
    // Only the fields maps are compared; the table items take no part.
    return o && FFieldsMaps == o->FFieldsMaps;
}

// Returns the first pair's text, or an empty string, which the other methods read as no stored
// map.
QString TTableItemMapDestColumnOptions::FieldsMap(const QString& sourceName) const {
    for (const auto& [name, map] : FFieldsMaps)
        if (name == sourceName) return map;
    return {};
}

// Replaces the first pair with this name, so repeated calls add no second entry for a name already
// present.
void TTableItemMapDestColumnOptions::SetFieldsMap(const QString& sourceName, const QString& map) {
    for (auto& [name, stored] : FFieldsMaps)
        if (name == sourceName) {
            stored = map;
            return;
        }
    FFieldsMaps.append({sourceName, map});
}

QString TTableItemMapDestColumnOptions::EnsureDestTable(const QString& name) {
    // Every call decides afresh: the flags and script table of the previous item are dropped.
    FCreated = false;
    FLoadsExistingTable = false;
    FScriptTable.reset();
    TDestSetContainOptions& container = Container();
    // The table is created under the name the destination options will look for.
    const QString tableName = container.MakeTableName(name);
    try {
        container.AfterLoad();
        const bool connected = TDestSchemaOptions::ConnectedDestFactory() != nullptr;
        const bool toScript = !container.BatchOptions().SaveToSqlFolder.isEmpty();
        // A table this run created for another source table (a name that differs only in
        // case, or is equal once cut) is no table to load into: this one gets its own.
        const bool takenInRun = connected && !toScript && FCommand &&
                                FCommand->CreatedInThisRun(container.SchemaOptions().DestSchema, tableName);
        // Order matters: an existing table of a connected, non-script run is loaded as it is; a
        // script folder means a script table is described; only then is a table created.
        if (connected && !takenInRun && !container.IsNewTable(tableName)) {
            FLoadsExistingTable = true;
            return tableName;
        }
        if (toScript) {
            DescribeScriptTable(tableName);
            // A renamed table gets a script file of its own name too.
            TScriptTableBuilder builder(TDestOptions::DestDBType());
            // When the builder's created name for tableName equals the script table's name the
            // given name is returned, otherwise the script table's own name.
            return FScriptTable->TableName == builder.CreatedTableNameOf(tableName) ? tableName : FScriptTable->TableName;
        }
        const TTableSourceOptions& source = SourceSet().TableSource();
        TCreateDestTableCommand& command = Command();
        const QString created =
            command.CreateFromSourceTable(source.GetDBType(), source.GetSchema(), tableName,
                                          container.SchemaOptions().DestSchema,
                                          TDBGlobalStore::DestFactory->GetDBType(), source.GetTable());
        // FIndexesPending makes AfterConvertItem run this table's index statements after its rows
        // are written.
        FCreated = true;
        FIndexesPending = true;
        return created;
    } catch (const std::exception& e) {
        const QString message = QStringLiteral("TTableItemMapDestColumnOptions.EnsureDestTable(") + tableName +
                                 QStringLiteral("): ") + QString::fromUtf8(e.what());
        TLog::GetLogger(QStringLiteral("Global")).Error(message);
        // Without a destination connection the item is only being set up; with one, going on
        // would fail later with the server's bare "does not exist", hiding why the table is
        // missing.
        if (!TDestSchemaOptions::ConnectedDestFactory()) return tableName;
        throw Exception(QStringLiteral("Can not create table ") + tableName + QStringLiteral(": ") +
                        QString::fromUtf8(e.what()));
    }
}

void TTableItemMapDestColumnOptions::DescribeScriptTable(const QString& tableName) {
    const TTableSourceOptions& source = SourceSet().TableSource();
    // The builder is given FScriptNames, which BeginRun alone clears, so every script table of the
    // run shares it.
    TScriptTableBuilder builder(TDestOptions::DestDBType(), &FScriptNames);
    FScriptTable = std::make_unique<TScriptTable>(
        builder.FromSourceTable(&ReadSourceTableInfo, source.GetDBType(), source.GetSchema(), source.GetTable(),
                                Container().SchemaOptions().DestSchema, tableName));
    // Recorded so that WriteForeignKeyScript picks a file name no table script uses.
    FScriptFiles << FScriptTable->TableName;
    FCreated = true;
}

// Only the first selected item with this source name counts; the compare with kToBeCreated ignores
// case, and an absent or unselected item gives false.
bool TTableItemMapDestColumnOptions::IsToBeCreated(const QString& sourceName) const {
    for (const TItemMapItem& item : *FItems)
        if (item.Selected && item.SourceName == sourceName)
            return item.DestName.compare(TItemMapItem::kToBeCreated, Qt::CaseInsensitive) == 0;
    return false;
}

void TTableItemMapDestColumnOptions::CheckFieldsMap(const QString& sourceName) const {
    const QString map = FieldsMap(sourceName);
    // Nothing to check without a stored map, a source, or a source that reports columns; otherwise
    // each selected entry must still name a source column.
    if (map.isEmpty()) return;
    const QList<TFieldsMapEntry> entries = TItemMapSettings::ParseFieldsMap(map);
    const TSourceOptions* source = FSourceSet ? FSourceSet->GetSourceOptions() : nullptr;
    if (!source || source->AllColumnNames().isEmpty()) return;
    for (const TFieldsMapEntry& entry : entries)
        if (entry.Selected && !source->AllColumnNames().contains(entry.SourceColumn))
            throw Exception(QStringLiteral("The source column \"%1\" chosen for this session is no longer in the "
                                           "source (%2); the column selection must be chosen again.")
                                .arg(entry.SourceColumn, source->DescribeSource()));
}

void TTableItemMapDestColumnOptions::ApplyFieldsMap(const QString& sourceName) {
    TSourceOptions* source = FSourceSet->GetSourceOptions();
    TDestOptions* dest = FDestSet->GetDestOptions();
    FTranslator.SetOptions(source, dest);
    if (FScriptTable) {
        auto* table = dynamic_cast<TTableDestOptions*>(dest);
        if (!table)
            throw Exception(QStringLiteral("Cast Error: TDestOptions to TTableDestOptions, Real type: ") +
                            dest->ClassName());
        // Handed over before InitFieldsFromStruct below, so the structure takes the script table's
        // columns.
        table->SetScriptTable(*FScriptTable);
        // A table named by the entry keeps the column mapping stored for it.
        if (!IsToBeCreated(sourceName) && !FieldsMap(sourceName).isEmpty()) FCreated = false;
    }
    if (FLoadsExistingTable && FCommand) {
        // A table the run loads without creating it may still be referred to by one it creates.
        if (auto* table = dynamic_cast<TTableDestOptions*>(dest)) {
            TRunTable loaded;
            const TTableSourceOptions& tableSource = SourceSet().TableSource();
            loaded.SourceSchema = tableSource.GetSchema();
            loaded.SourceTable = tableSource.GetTable();
            loaded.Schema = table->Struct().SchemaName;
            loaded.TableName = table->Struct().TableName;
            loaded.Columns = table->Struct().AllFieldNames;
            // Records the loaded table's columns so a table created later in the run can get a
            // foreign key that refers to it.
            FCommand->ForeignKeys().AddTable(loaded);
        }
    }
    // A new table gets a fresh map: all source columns, fields from the structure, and the built
    // text stored as this source's map. Otherwise the stored text is applied, empty when none was
    // stored.
    if (FCreated) {
        FCreated = false;
        source->SelectAllColumns();
        dest->InitFieldsFromStruct();
        SetFieldsMap(sourceName, FTranslator.BuildMapText());
        return;
    }
    FTranslator.ApplyMapText(FieldsMap(sourceName));
}

void TTableItemMapDestColumnOptions::BeginRun() {
    FScriptNames.Clear();
    FScriptKeys.Clear();
    FScriptFiles.clear();
    // The command is only told of the new run when it exists; it is not created here.
    if (FCommand) FCommand->BeginRun();
}

void TTableItemMapDestColumnOptions::AfterConvertItem() {
    // A script's table takes part in the foreign keys once its script is written: an item that
    // failed before has no table for a key to refer to.
    if (FScriptTable) FScriptKeys.AddTable(FScriptTable->RunTable());
    // Only a table created for this item has index statements waiting; those of an
    // earlier item's table were run after its own rows.
    if (!FIndexesPending) return;
    FIndexesPending = false;
    Command().CreateIndexes();
}

// value() gives a default item for a position out of range, so the name is then empty.
QString TTableItemMapDestColumnOptions::GetDestName(int position) const { return FItems->value(position).DestName; }

QStringList TTableItemMapDestColumnOptions::FinishRun() {
    const TDestBatchDBOptions& batch = Container().BatchOptions();
    // Three outcomes: keys off logs if any were planned and returns empty; a script folder writes
    // the key file and returns empty; otherwise the command's result, empty when no command was
    // ever made.
    if (!batch.CreateForeignKeys) {
        if (!FScriptKeys.IsEmpty() || (FCommand && !FCommand->ForeignKeys().IsEmpty()))
            TLog::GetLogger(QStringLiteral("cmdline"))
                .Info(QStringLiteral("CreateForeignKeys=0: the tables of this run get no foreign keys."));
        return {};
    }
    if (!batch.SaveToSqlFolder.isEmpty()) {
        WriteForeignKeyScript();
        return {};
    }
    return FCommand ? FCommand->CreateForeignKeys() : QStringList();
}

void TTableItemMapDestColumnOptions::WriteForeignKeyScript() {
    if (FScriptKeys.IsEmpty()) return;
    const TDestBatchDBOptions& batch = Container().BatchOptions();
    TScriptTableBuilder builder(TDestOptions::DestDBType(), &FScriptNames);
    const QList<TForeignKeyPlan::TStatement> statements = builder.ForeignKeyStatements(FScriptKeys);
    // No file is written when no table or key statement exists.
    if (statements.isEmpty()) return;
    // A file of its own, named so that no table's script has its name, and run after them all:
    // each key needs both its tables filled.
    QString name = QStringLiteral("foreign-keys");
    // Example: with "foreign-keys" already a script's name the file becomes "foreign-keys_2", then
    // "foreign-keys_3"; the compare ignores case.
    for (int n = 2; FScriptFiles.contains(name, Qt::CaseInsensitive); ++n) name = QStringLiteral("foreign-keys_%1").arg(n);
    const QString path = QDir(batch.SaveToSqlFolder).filePath(name + QStringLiteral(".sql"));
    // UTF-8 when the batch names no encoding.
    const QString encoding = batch.SqlToSqlEncoding.isEmpty() ? QStringLiteral("UTF-8") : batch.SqlToSqlEncoding;
    // An Oracle destination gets the SQL*Plus prologue, told whether the encoding writes a BOM,
    // plus a commit and epilogue at the end.
    const bool sqlPlus = GetShortDBType(TDestOptions::DestDBType()).toLower() == u"oracle";
    QString text = sqlPlus ? TSqlPlusScript::Prologue(!TFlatFileWriter::BomOf(encoding).isEmpty()) : QString();
    // Each statement ends with a semicolon and CRLF.
    for (const TForeignKeyPlan::TStatement& statement : statements) text += statement.Sql + QStringLiteral(";\r\n");
    if (sqlPlus) text += TSqlPlusScript::Commit() + TSqlPlusScript::Epilogue();
    QFile file(path);
    const QByteArray bytes = TTextEncoder::Encode(text, TFlatFileWriter::EncodingOf(encoding));
    // Fails when the file cannot be opened or fewer bytes are written than encoded.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
    TLog::GetLogger(QStringLiteral("cmdline"))
        .Info(QStringLiteral("The %1 foreign keys between the tables of this run are in %2: run it after the tables' scripts.")
                  .arg(statements.size())
                  .arg(path));
}
