#include "base/UDBImportSettings.h"

#include "platform/UIniFile.h"

QString TDBImportSettings::FDefaultFieldType;
int TDBImportSettings::FScriptNameBytes = TDBImportSettings::kDefaultScriptNameBytes;

void TDBImportSettings::Load(const TIniFile& config) {
    FDefaultFieldType = config.ReadString(QStringLiteral("DBImport"), QStringLiteral("DefaultFieldType"));
    // Oracle knows two limits only; a value between them would give names one of them refuses.
    const int bytes = config.ReadInteger(QStringLiteral("DBImport"), QStringLiteral("ScriptNameBytes"),
                                         kDefaultScriptNameBytes);
    FScriptNameBytes = bytes == kOldServerNameBytes ? kOldServerNameBytes : kDefaultScriptNameBytes;
}

QString TDBImportSettings::DefaultFieldType() { return FDefaultFieldType; }

int TDBImportSettings::ScriptNameBytes() { return FScriptNameBytes; }
