/*
 * Makes a query on the source database the source of one item. The SQL lives in a separate
 * query-options object, and the column choice is kept by the base class. Save, Load and Equals
 * cover both parts. GetRunSql is the form that both the structure builder and the reader receive.
 * The item's source name is always "Data".
 */
#include "session/UQuerySourceOptions.h"

#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "base/URttiUtil.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UTableStruct.h"
#include "engine/UUniDBReader.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/USourceQueryOptions.h"

namespace {
// Registers the class under its name, so it can be created from that name.
const TClassRegistration<TQuerySourceOptions> kTQuerySourceOptionsRegistration("TQuerySourceOptions");
const QString kItemName = QStringLiteral("Data");
}  // namespace

TQuerySourceOptions::TQuerySourceOptions() : FQuery(std::make_unique<TSourceQueryOptions>()) {
    // Source and destination item names both start as "Data".
    SetItemNames(kItemName, kItemName);
}

TQuerySourceOptions::~TQuerySourceOptions() = default;

QString TQuerySourceOptions::GetSql() const { return FQuery->Sql(); }

void TQuerySourceOptions::SetSql(const QString& sql) { FQuery->SetSql(sql); }

QString TQuerySourceOptions::GetRunSql() const {
    QString sql = GetSql().trimmed();
    // Only one trailing ";" is removed: "select 1 ;  " trims to "select 1 ;", loses the ";", then
    // trims to "select 1".
    if (sql.endsWith(u';')) sql.chop(1);
    return sql.trimmed();
}

// A query that is empty or only ";" and spaces counts as no item.
bool TQuerySourceOptions::HasItem() const { return !GetRunSql().trimmed().isEmpty(); }

void TQuerySourceOptions::Save(const QString& fileName, const QString& section) {
    {
        // The buffered column keys are written and the ini object closed before the query options
        // open the same file.
        TIniFile ini(fileName, TIniFile::Buffered);
        SaveColumns(ini, section);
        ini.UpdateFile();
    }
    FQuery->Save(fileName, section);
}

void TQuerySourceOptions::Load(const QString& fileName, const QString& section) {
    LoadColumns(TIniFile(fileName), section, false);
    FQuery->Load(fileName, section);
}

bool TQuerySourceOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TQuerySourceOptions*>(&other);
    // Another source kind is never equal, even with the same columns.
    return o && ColumnsEqual(*o) && FQuery->Equals(*o->FQuery);
}

QString TQuerySourceOptions::Describe() const {
    return TSourceOptions::Describe() + QStringLiteral("\r\nSource Field Types:\r\n") +
           GetStructFieldTypes().join(QStringLiteral("\r\n"));
}

std::unique_ptr<TTableStruct> TQuerySourceOptions::CreateStruct() const {
    auto structure = std::make_unique<TDBTableStruct>();
    // The structure reads through TDBGlobalStore's source factory, while CreateReader uses
    // TDBConvertGlobalStore's.
    structure->SetFactory(TDBGlobalStore::SourceFactory);
    return structure;
}

std::unique_ptr<TUniDBReader> TQuerySourceOptions::CreateReader() const {
    if (!TDBConvertGlobalStore::SourceFactory)
        throw Exception(QStringLiteral("There is no source database connection to read from."));
    // Each call asks the factory for a new reader, which the caller owns.
    return TDBConvertGlobalStore::SourceFactory->NewReader();
}

void TQuerySourceOptions::ConfigureReader(TUniDBReader& reader) const {
    reader.StoreType = QStringLiteral("Query");
    // Schema and table are cleared so that the reader runs only the query text.
    reader.SchemaName.clear();
    reader.TableName.clear();
    reader.SQL = GetRunSql();
}

void TQuerySourceOptions::BuildStruct() {
    if (!TDBGlobalStore::SourceFactory) throw Exception(QStringLiteral("There is no source database connection."));
    auto structure = CreateStruct();
    auto& dbStruct = static_cast<TDBTableStruct&>(*structure);
    // The fields come from the query's result, so the query has to run against the connected
    // source.
    dbStruct.FillStructFromQuery(GetRunSql());
    // The structure describes what the reader hands on: the chosen columns in their order.
    const QStringList names = GetSelectedNames();
    // With no columns selected, every column of the result is kept in its own order.
    if (!names.isEmpty()) dbStruct.SetFieldNames(names);
    // The old structure is replaced only after the new one is fully built; a throw above leaves
    // the old one in place.
    ReplaceStruct(std::move(structure));
}

QString TQuerySourceOptions::DescribeSource() const {
    const QString sql = GetSql();
    // A query of 84 characters is shown whole; one of 85 becomes its first 80 characters + " ...".
    return sql.size() < 85 ? sql : sql.left(80) + QStringLiteral(" ...");
}

QString TQuerySourceOptions::GetItemSourceName() const { return kItemName; }

// The name is fixed, so a name set from outside is ignored.
void TQuerySourceOptions::SetItemSourceName(const QString&) {}
