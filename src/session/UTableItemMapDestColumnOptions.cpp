#include "session/UTableItemMapDestColumnOptions.h"

#include "base/UDBGlobalStore.h"
#include "base/ULog.h"
#include "base/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableInfo.h"
#include "db/UUniSqlExecutor.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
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

namespace {
const TClassRegistration<TTableItemMapDestColumnOptions> reg("TTableItemMapDestColumnOptions");

// The source side's dictionary describes the tables a new destination table is made from.
std::unique_ptr<TTableInfo> ReadSourceTableInfo(const QString& schema, const QString& table) {
    if (!TDBGlobalStore::SourceFactory) throw Exception(QStringLiteral("There is no source database connection."));
    return TDBGlobalStore::SourceFactory->GetDictionary()->GetTableInfo(schema, table);
}
}  // namespace

TTableItemMapDestColumnOptions::TTableItemMapDestColumnOptions() = default;

TTableItemMapDestColumnOptions::~TTableItemMapDestColumnOptions() = default;

TNItemSourceSetOptions& TTableItemMapDestColumnOptions::SourceSet() const {
    auto* set = dynamic_cast<TNItemSourceSetOptions*>(FSourceSet);
    if (!set)
        throw Exception(QStringLiteral("Cast Error: TSourceSetOptions to TNItemSourceSetOptions, Real type: ") +
                        (FSourceSet ? FSourceSet->ClassName() : QStringLiteral("nil")));
    return *set;
}

TDestSetContainOptions& TTableItemMapDestColumnOptions::Container() const {
    auto* set = dynamic_cast<TNItemDestSetOptions*>(FDestSet);
    if (!set)
        throw Exception(QStringLiteral("Cast Error: TDestSetOptions to TNItemDestSetOptions, Real type: ") +
                        (FDestSet ? FDestSet->ClassName() : QStringLiteral("nil")));
    return set->Container();
}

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
    FCreated = false;
}

bool TTableItemMapDestColumnOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TTableItemMapDestColumnOptions*>(&other);
    return o && FFieldsMaps == o->FFieldsMaps;
}

QString TTableItemMapDestColumnOptions::FieldsMap(const QString& sourceName) const {
    for (const auto& [name, map] : FFieldsMaps)
        if (name == sourceName) return map;
    return {};
}

void TTableItemMapDestColumnOptions::SetFieldsMap(const QString& sourceName, const QString& map) {
    for (auto& [name, stored] : FFieldsMaps)
        if (name == sourceName) {
            stored = map;
            return;
        }
    FFieldsMaps.append({sourceName, map});
}

QString TTableItemMapDestColumnOptions::EnsureDestTable(const QString& name) {
    FCreated = false;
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
        if (connected && !takenInRun && !container.IsNewTable(tableName)) return tableName;
        if (toScript) {
            DescribeScriptTable(tableName);
            // A renamed table gets a script file of its own name too.
            TScriptTableBuilder builder(TDestOptions::DestDBType());
            return FScriptTable->TableName == builder.CreatedTableNameOf(tableName) ? tableName : FScriptTable->TableName;
        }
        const TTableSourceOptions& source = SourceSet().TableSource();
        TCreateDestTableCommand& command = Command();
        const QString created =
            command.CreateFromSourceTable(source.GetDBType(), source.GetSchema(), tableName,
                                          container.SchemaOptions().DestSchema,
                                          TDBGlobalStore::DestFactory->GetDBType(), source.GetTable());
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
    TScriptTableBuilder builder(TDestOptions::DestDBType(), &FScriptNames);
    FScriptTable = std::make_unique<TScriptTable>(
        builder.FromSourceTable(&ReadSourceTableInfo, source.GetDBType(), source.GetSchema(), source.GetTable(),
                                Container().SchemaOptions().DestSchema, tableName));
    FCreated = true;
}

bool TTableItemMapDestColumnOptions::IsToBeCreated(const QString& sourceName) const {
    for (const TItemMapItem& item : *FItems)
        if (item.Selected && item.SourceName == sourceName)
            return item.DestName.compare(TItemMapItem::kToBeCreated, Qt::CaseInsensitive) == 0;
    return false;
}

void TTableItemMapDestColumnOptions::CheckFieldsMap(const QString& sourceName) const {
    const QString map = FieldsMap(sourceName);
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
        table->SetScriptTable(*FScriptTable);
        // A table named by the entry keeps the column mapping stored for it.
        if (!IsToBeCreated(sourceName) && !FieldsMap(sourceName).isEmpty()) FCreated = false;
    }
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
    if (FCommand) FCommand->BeginRun();
}

void TTableItemMapDestColumnOptions::AfterConvertItem() {
    // Only a table created for this item has index statements waiting; those of an
    // earlier item's table were run after its own rows.
    if (!FIndexesPending) return;
    FIndexesPending = false;
    Command().CreateIndexes();
}

QString TTableItemMapDestColumnOptions::GetDestName(int position) const { return FItems->value(position).DestName; }
