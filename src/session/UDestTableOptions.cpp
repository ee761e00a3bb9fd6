/*
 * Keeps the one-table destination settings as public texts and copies them to and from
 * TDestTableSettings, which reads and writes the file keys.
 */
#include "session/UDestTableOptions.h"

#include "base/URttiUtil.h"
#include "platform/UIniFile.h"
#include "session/UDestTableSettings.h"

namespace {
const TClassRegistration<TDestTableOptions> kTDestTableOptionsRegistration("TDestTableOptions");
}

// Fields is not touched, so the settings keep whatever field list they already hold.
void TDestTableOptions::ToSettings(TDestTableSettings& settings) const {
    settings.DestSchema = DestSchema;
    settings.DestTable = DestTable;
    settings.LoadType = LoadType;
    settings.UpdateKey = UpdateKey;
    settings.SaveToSqlFile = SaveToSqlFile;
    settings.SqlToSqlEncoding = SqlToSqlEncoding;
}

void TDestTableOptions::FromSettings(const TDestTableSettings& settings) {
    DestSchema = settings.DestSchema;
    DestTable = settings.DestTable;
    LoadType = settings.LoadType;
    UpdateKey = settings.UpdateKey;
    SaveToSqlFile = settings.SaveToSqlFile;
    SqlToSqlEncoding = settings.SqlToSqlEncoding;
}

void TDestTableOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    // Reading the section first keeps the DestFields read from the file, which Save writes back
    // unchanged. That read also checks LoadType, so an unknown stored value makes Save raise.
    TDestTableSettings settings = TDestTableSettings::Load(ini, section, DestSchema);
    ToSettings(settings);
    settings.Save(ini, section);
    ini.UpdateFile();
}

void TDestTableOptions::Load(const QString& fileName, const QString& section) {
    // The current schema serves as the default when the file names none.
    FromSettings(TDestTableSettings::Load(TIniFile(fileName), section, DestSchema));
}

bool TDestTableOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TDestTableOptions*>(&other);
    // DestSchema is not compared: two options differing only in schema count as equal.
    return o && DestTable == o->DestTable && LoadType == o->LoadType && UpdateKey == o->UpdateKey &&
           SaveToSqlFile == o->SaveToSqlFile && SqlToSqlEncoding == o->SqlToSqlEncoding;
}
