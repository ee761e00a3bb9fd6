#include "session/UDestBatchSettings.h"

#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

void TDestBatchSettings::Save(TIniFile& ini, const QString& section) const {
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("DestSchema"), DestSchema);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("LoadType"), LoadType);
}

TDestBatchSettings TDestBatchSettings::Load(const TIniFile& ini, const QString& section,
                                            const QString& defaultSchema) {
    TDestBatchSettings settings;
    settings.DestSchema = ini.ReadString(section, QStringLiteral("DestSchema"));
    if (settings.DestSchema.isEmpty()) settings.DestSchema = ini.ReadString(section, QStringLiteral("Schema"));
    if (settings.DestSchema.isEmpty()) settings.DestSchema = defaultSchema;
    settings.LoadType = ini.ReadString(section, QStringLiteral("LoadType"));
    if (settings.LoadType == QLatin1String("0"))
        settings.LoadType = QStringLiteral("Replace");
    else if (settings.LoadType == QLatin1String("1"))
        settings.LoadType = QStringLiteral("Append");
    return settings;
}
