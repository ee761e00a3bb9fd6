/*
 * Reads and writes a table source's schema, view flag and table in one section. Only the current
 * keys are written, while loading also accepts the older Schema and Table keys.
 */
#include "session/USourceTableSettings.h"

#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

void TSourceTableSettings::Save(TIniFile& ini, const QString& section) const {
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("SourceSchema"), SourceSchema);
    ini.WriteBool(section, QStringLiteral("ShowViews"), ShowViews);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("SourceTable"), SourceTable);
}

TSourceTableSettings TSourceTableSettings::Load(const TIniFile& ini, const QString& section,
                                                const QString& defaultSchema) {
    TSourceTableSettings settings;
    settings.SourceSchema = ini.ReadString(section, QStringLiteral("SourceSchema"));
    // Schema fallback chain: SourceSchema, then the older Schema key, then the caller's default;
    // an empty value at any step moves on to the next.
    if (settings.SourceSchema.isEmpty()) settings.SourceSchema = ini.ReadString(section, QStringLiteral("Schema"));
    if (settings.SourceSchema.isEmpty()) settings.SourceSchema = defaultSchema;
    settings.ShowViews = ini.ReadBool(section, QStringLiteral("ShowViews"), false);
    settings.SourceTable = ini.ReadString(section, QStringLiteral("SourceTable"));
    // The table has no default, so with neither key present it stays empty.
    if (settings.SourceTable.isEmpty()) settings.SourceTable = ini.ReadString(section, QStringLiteral("Table"));
    return settings;
}
