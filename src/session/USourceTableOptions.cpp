/*
 * Saves and loads the table choice of a table source as TSourceTableSettings in one section. The
 * schema copy is set by its owner without touching the file, and equality compares schema,
 * ShowViews and table together.
 */
#include "session/USourceTableOptions.h"

#include "base/URttiUtil.h"
#include "platform/UIniFile.h"

namespace {
const TClassRegistration<TSourceTableOptions> kTSourceTableOptionsRegistration("TSourceTableOptions");
}

void TSourceTableOptions::SetSchemaCopy(const QString& schema, bool showViews) {
    FSettings.SourceSchema = schema;
    FSettings.ShowViews = showViews;
}

void TSourceTableOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    FSettings.Save(ini, section);
    ini.UpdateFile();
}

void TSourceTableOptions::Load(const QString& fileName, const QString& section) {
    // FDefaultSchema is used only when the file names no schema under either key.
    FSettings = TSourceTableSettings::Load(TIniFile(fileName), section, FDefaultSchema);
}

bool TSourceTableOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TSourceTableOptions*>(&other);
    return o && FSettings == o->FSettings;
}
