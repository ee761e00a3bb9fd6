#include "base/UDBImportSettings.h"

#include "platform/UIniFile.h"

QString TDBImportSettings::FDefaultFieldType;

void TDBImportSettings::Load(const TIniFile& config) {
    FDefaultFieldType = config.ReadString(QStringLiteral("DBImport"), QStringLiteral("DefaultFieldType"));
}

QString TDBImportSettings::DefaultFieldType() { return FDefaultFieldType; }
