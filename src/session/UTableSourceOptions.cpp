/*
 * Makes a table of the source database an item source. The schema and show-views setting live in
 * the schema options and the table in the table options, which hold their own copy of the schema;
 * SyncTableCopy brings that copy in step after every change. Saving writes the columns through the
 * base class before the table options write the same section. BuildSelectSql turns the chosen
 * columns and the row filter into the reader's statement, quoting names with the helper for the
 * source's database type. BuildStruct reads the table's structure through the source factory.
 */
#include "session/UTableSourceOptions.h"

#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "base/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UTableStruct.h"
#include "engine/UUniDBReader.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/USourceSchemaOptions.h"
#include "session/USourceTableOptions.h"

namespace {
const TClassRegistration<TTableSourceOptions> kTTableSourceOptionsRegistration("TTableSourceOptions");

// The source side is PostgreSQL unless a source factory says otherwise.
QString SourceDBType() {
    // Read again on each call. The helper is built only once, in the constructor, so it keeps the
    // dialect of the factory present at that moment.
    return TDBGlobalStore::SourceFactory ? TDBGlobalStore::SourceFactory->GetDBType() : QStringLiteral("Postgres");
}

TDBObjectFactory& RequireSourceFactory() {
    // Throws rather than handing back null, so callers stop before they build anything when no
    // source logon exists.
    if (!TDBGlobalStore::SourceFactory) throw Exception(QStringLiteral("There is no source database connection."));
    return *TDBGlobalStore::SourceFactory;
}
}  // namespace

TTableSourceOptions::TTableSourceOptions()
    : FHelper(TDBObjectFactory::NewDBHelper(SourceDBType())),
      FSchema(std::make_unique<TSourceSchemaOptions>()),
      FTable(std::make_unique<TSourceTableOptions>()) {
    // Gives the table options their schema copy from the start, before any setter or Load runs.
    SyncTableCopy();
}

TTableSourceOptions::~TTableSourceOptions() = default;

void TTableSourceOptions::SyncTableCopy() { FTable->SetSchemaCopy(FSchema->SourceSchema(), FSchema->ShowViews()); }

QString TTableSourceOptions::GetSchema() const { return FSchema->SourceSchema(); }

void TTableSourceOptions::SetSchema(const QString& schema) {
    FSchema->Assign(schema, FSchema->ShowViews());
    SyncTableCopy();
}

bool TTableSourceOptions::GetShowViews() const { return FSchema->ShowViews(); }

void TTableSourceOptions::SetShowViews(bool showViews) {
    FSchema->Assign(FSchema->SourceSchema(), showViews);
    SyncTableCopy();
}

QString TTableSourceOptions::GetTable() const { return FTable->SourceTable(); }

void TTableSourceOptions::SetTable(const QString& table) {
    FTable->SetSourceTable(table);
    SetItemNames(table, table);
    // A condition written for one table's columns is dropped when the next table is chosen.
    FRowFilter.clear();
}

QString TTableSourceOptions::GetDBType() const { return SourceDBType(); }

bool TTableSourceOptions::HasItem() const { return !GetTable().trimmed().isEmpty(); }

void TTableSourceOptions::Save(const QString& fileName, const QString& section) {
    {
        // The buffered file is written by UpdateFile and closed at the end of the block, so the
        // columns are on disk before the table options open the same file.
        TIniFile ini(fileName, TIniFile::Buffered);
        SaveColumns(ini, section);
        ini.UpdateFile();
    }
    // Refreshes the copy so the table options save the current schema and show-views setting.
    SyncTableCopy();
    FTable->Save(fileName, section);
}

void TTableSourceOptions::Load(const QString& fileName, const QString& section) {
    LoadColumns(TIniFile(fileName), section, true);
    // The current schema goes to the table options as their default before they read the section.
    // Their loaded schema and views then become the schema options' values.
    FTable->SetDefaultSchema(FSchema->SourceSchema());
    FTable->Load(fileName, section);
    FSchema->Assign(FTable->SourceSchema(), FTable->ShowViews());
    SyncTableCopy();
    // As in SetTable, the item names follow the loaded table and the row filter is cleared.
    SetItemNames(FTable->SourceTable(), FTable->SourceTable());
    FRowFilter.clear();
}

bool TTableSourceOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TTableSourceOptions*>(&other);
    return o && EqualsBesidesTable(*o) && GetTable() == o->GetTable();
}

bool TTableSourceOptions::EqualsBesidesTable(const TTableSourceOptions& other) const {
    return ColumnsEqual(other) && GetSchema() == other.GetSchema() && GetShowViews() == other.GetShowViews();
}

QString TTableSourceOptions::Describe() const {
    // Null when no structure has been built; the DB-type block is then left empty.
    const TTableStruct* structure = Struct();
    QString text = TSourceOptions::Describe();
    text += QStringLiteral("\r\nSource Field Types:\r\n") + GetStructFieldTypes().join(QStringLiteral("\r\n"));
    text += QStringLiteral("\r\nSource Field DB Type:\r\n") +
            (structure ? structure->FieldDBTypes.Lines().join(QStringLiteral("\r\n")) : QString());
    return text;
}

std::unique_ptr<TTableStruct> TTableSourceOptions::CreateStruct() const {
    auto structure = std::make_unique<TDBTableStruct>();
    // The global source factory may be null here; BuildStruct checks it before it calls this.
    structure->SetFactory(TDBGlobalStore::SourceFactory);
    return structure;
}

TDataReader* TTableSourceOptions::GetDataReader() { return &Reader(); }

std::unique_ptr<TUniDBReader> TTableSourceOptions::CreateReader() const {
    // The reader comes from the conversion store's source factory, which is checked here on its
    // own, apart from TDBGlobalStore's.
    if (!TDBConvertGlobalStore::SourceFactory)
        throw Exception(QStringLiteral("There is no source database connection to read from."));
    return TDBConvertGlobalStore::SourceFactory->NewReader();
}

QString TTableSourceOptions::QualifiedTableName() const {
    return FHelper->GetQualifiedName(GetSchema(), GetTable());
}

QString TTableSourceOptions::BuildSelectSql() const {
    const QStringList names = GetSelectedNames();
    // Nothing chosen yet reads as every column.
    const QString columns = names.isEmpty() ? QStringLiteral("*") : FHelper->JoinQuotedNames(names);
    return QStringLiteral("select ") + columns + QStringLiteral(" from ") + QualifiedTableName() +
           (FRowFilter.isEmpty() ? QString() : QStringLiteral(" where ") + FRowFilter);
}

void TTableSourceOptions::ConfigureReader(TUniDBReader& reader) const {
    reader.StoreType = QStringLiteral("Table");
    reader.SchemaName = GetSchema();
    reader.TableName = GetTable();
    reader.SQL = BuildSelectSql();
}

void TTableSourceOptions::ConfigureReaderForSample(TUniDBReader& reader) const {
    reader.StoreType = QStringLiteral("Table");
    reader.SchemaName = GetSchema();
    reader.TableName = GetTable();
    // A sample reads every column and ignores both the column choice and the row filter.
    reader.SQL = QStringLiteral("select * from ") + QualifiedTableName();
}

void TTableSourceOptions::BuildStruct() {
    // Fails with a message before any structure exists when there is no source connection. The
    // returned factory is not used, because CreateStruct fetches it itself.
    RequireSourceFactory();
    auto structure = CreateStruct();
    // The cast holds because CreateStruct always makes a TDBTableStruct.
    auto& dbStruct = static_cast<TDBTableStruct&>(*structure);
    dbStruct.SchemaName = GetSchema();
    dbStruct.TableName = GetTable();
    dbStruct.FillStruct();
    const QStringList names = GetSelectedNames();
    // With no chosen columns, the structure keeps every column that FillStruct read.
    if (!names.isEmpty()) dbStruct.SetFieldNames(names);
    ReplaceStruct(std::move(structure));
}

QStringList TTableSourceOptions::GetSelectedNames() const {
    // Names from the older UnloadFields key are the column list itself; no positions exist.
    if (NamesFromUnloadFields()) return SelectedNames();
    return TSourceOptions::GetSelectedNames();
}

QString TTableSourceOptions::DescribeSource() const {
    // The logon's name stays known after its connection was lost: a run that lost it still
    // names the database of each item it reports.
    QString database;
    if (TDBObjectFactory* factory = TDBGlobalStore::SourceFactory) database = factory->GetDictionary()->GetLogonName();
    // With no factory, schema public and table t, this yields "DB: , Table: public.t". An empty
    // schema drops the dot, and trimming drops the trailing space when there is no table.
    const QString schema = GetSchema().trimmed();
    return (QStringLiteral("DB: ") + database + QStringLiteral(", Table: ") +
            (schema.isEmpty() ? QString() : schema + u'.') + GetTable())
        .trimmed();
}

// Trimmed, so a name made only of spaces counts as no item, as it does in HasItem.
QString TTableSourceOptions::GetItemSourceName() const { return GetTable().trimmed(); }

// Goes through SetTable, so the item names follow the new table and the row filter is cleared.
void TTableSourceOptions::SetItemSourceName(const QString& name) { SetTable(name); }
