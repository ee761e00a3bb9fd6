/*
 * Holds the destination schema as a single setting. It starts from the connected destination
 * dictionary's current schema, is saved under DestSchema, and is read back through the many-table
 * loader, so the older Schema key is honoured.
 */
#include "session/UDestSchemaOptions.h"

#include "base/UDBGlobalStore.h"
#include "base/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"
#include "platform/UIniFile.h"
#include "session/UDestBatchSettings.h"
#include "session/USessionValueCodec.h"

namespace {
const TClassRegistration<TDestSchemaOptions> kTDestSchemaOptionsRegistration("TDestSchemaOptions");
}

// A factory that exists but is not connected counts as none.
TDBObjectFactory* TDestSchemaOptions::ConnectedDestFactory() {
    TDBObjectFactory* factory = TDBGlobalStore::DestFactory;
    return factory && factory->GetConnection().Connected() ? factory : nullptr;
}

TDestSchemaOptions::TDestSchemaOptions() {
    // Without a connected destination the schema starts empty.
    if (TDBObjectFactory* factory = ConnectedDestFactory()) DestSchema = factory->GetDictionary()->GetCurrentSchema();
}

void TDestSchemaOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("DestSchema"), DestSchema);
    ini.UpdateFile();
}

void TDestSchemaOptions::Load(const QString& fileName, const QString& section) {
    // The current schema is the default, so a file with neither key keeps it. The loader also
    // parses that section's LoadType, so an unknown value there makes this raise.
    DestSchema = TDestBatchSettings::Load(TIniFile(fileName), section, DestSchema).DestSchema;
}

bool TDestSchemaOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TDestSchemaOptions*>(&other);
    return o && DestSchema == o->DestSchema;
}
