/*
 * Tracks the source schema and the ShowViews flag, and keeps the tables (plus views when asked)
 * that the connected source dictionary offers for that schema. Assign is the one setter, and Load
 * goes through it, so a load that changes either value rebuilds the list. Save writes through the
 * table settings of the same section, so the table keys stored there survive.
 */
#include "session/USourceSchemaOptions.h"

#include "base/UDBGlobalStore.h"
#include "base/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"
#include "platform/UIniFile.h"
#include "session/USourceTableSettings.h"

namespace {
const TClassRegistration<TSourceSchemaOptions> kTSourceSchemaOptionsRegistration("TSourceSchemaOptions");
}

TDBObjectFactory* TSourceSchemaOptions::ConnectedSourceFactory() {
    TDBObjectFactory* factory = TDBGlobalStore::SourceFactory;
    // Null both when the store has no factory and when its connection is down; callers read null
    // as no reachable source.
    return factory && factory->GetConnection().Connected() ? factory : nullptr;
}

TSourceSchemaOptions::TSourceSchemaOptions() : FFactory(TDBGlobalStore::SourceFactory) {
    // FFactory keeps the store's factory even while it is unconnected; only the default schema
    // needs a live connection.
    if (TDBObjectFactory* factory = ConnectedSourceFactory()) FSourceSchema = factory->GetDictionary()->GetCurrentSchema();
}

void TSourceSchemaOptions::Assign(const QString& schema, bool showViews) {
    // Computed before assigning: e.g. the same schema with ShowViews going from false to true
    // still rebuilds the list.
    const bool changed = schema != FSourceSchema || showViews != FShowViews;
    FSourceSchema = schema;
    FShowViews = showViews;
    if (changed) RefreshTables();
}

void TSourceSchemaOptions::RefreshTables() {
    // Cleared first, so a lost connection leaves an empty list rather than the previous schema's
    // tables.
    FTables.clear();
    TDBObjectFactory* factory = ConnectedSourceFactory();
    if (!factory) return;
    TDBDictionary& dictionary = *factory->GetDictionary();
    FTables = dictionary.GetTableNames(FSourceSchema);
    if (FShowViews) FTables << dictionary.GetViewNames(FSourceSchema);
}

// The schema keys are written together with the table key by the table settings; the other
// keys of those settings keep the values the file has.
void TSourceSchemaOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    TSourceTableSettings settings = TSourceTableSettings::Load(ini, section, FSourceSchema);
    settings.SourceSchema = FSourceSchema;
    settings.ShowViews = FShowViews;
    settings.Save(ini, section);
    ini.UpdateFile();
}

void TSourceSchemaOptions::Load(const QString& fileName, const QString& section) {
    const TSourceTableSettings settings = TSourceTableSettings::Load(TIniFile(fileName), section, FSourceSchema);
    Assign(settings.SourceSchema, settings.ShowViews);
}

bool TSourceSchemaOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TSourceSchemaOptions*>(&other);
    return o && FSourceSchema == o->FSourceSchema && FShowViews == o->FShowViews;
}
