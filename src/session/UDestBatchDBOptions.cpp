#include "session/UDestBatchDBOptions.h"

#include "base/URttiUtil.h"
#include "platform/UBoolText.h"
#include "platform/UIniFile.h"
#include "session/UDestBatchSettings.h"
#include "session/USessionValueCodec.h"

namespace {
const TClassRegistration<TDestBatchDBOptions> kTDestBatchDBOptionsRegistration("TDestBatchDBOptions");
const QString kFolderKey = QStringLiteral("SaveToSqlFolder");
const QString kEncodingKey = QStringLiteral("SqlToSqlEncoding");
const QString kForeignKeysKey = QStringLiteral("CreateForeignKeys");

// Written only when set, so that sessions without an offline load keep their files as they
// were.
void WriteWhenSet(TIniFile& ini, const QString& section, const QString& key, const QString& value) {
    if (value.isEmpty())
        ini.DeleteKey(section, key);
    else
        TSessionValueCodec::WriteText(ini, section, key, value);
}
}  // namespace

void TDestBatchDBOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("LoadType"), LoadType);
    WriteWhenSet(ini, section, kFolderKey, SaveToSqlFolder);
    WriteWhenSet(ini, section, kEncodingKey, SqlToSqlEncoding);
    // Written when off only: on is what a file without the key means.
    WriteWhenSet(ini, section, kForeignKeysKey, CreateForeignKeys ? QString() : QStringLiteral("0"));
    ini.UpdateFile();
}

void TDestBatchDBOptions::Load(const QString& fileName, const QString& section) {
    const TIniFile ini(fileName);
    LoadType = TDestBatchSettings::Load(ini, section, QString()).LoadType;
    SaveToSqlFolder = ini.ReadString(section, kFolderKey);
    SqlToSqlEncoding = ini.ReadString(section, kEncodingKey);
    // Files written before the setting existed add the keys, as new sessions do.
    const QString keys = ini.ReadString(section, kForeignKeysKey).trimmed();
    CreateForeignKeys = keys.isEmpty() || BoolFromText(keys);
}

bool TDestBatchDBOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TDestBatchDBOptions*>(&other);
    return o && LoadType == o->LoadType && SaveToSqlFolder == o->SaveToSqlFolder &&
           SqlToSqlEncoding == o->SqlToSqlEncoding && CreateForeignKeys == o->CreateForeignKeys;
}
