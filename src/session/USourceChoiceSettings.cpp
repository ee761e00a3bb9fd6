/*
 * Saves the source choice as SourceSchema text, a ShowViews bool, and SelectedItems as comma text
 * that WriteText may quote again. Load reads them back, trying older keys in turn for the items.
 */
#include "session/USourceChoiceSettings.h"

#include "platform/UIniFile.h"
#include "session/UItemMapSettings.h"
#include "session/USessionValueCodec.h"

void TSourceChoiceSettings::Save(TIniFile& ini, const QString& section) const {
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("SourceSchema"), SourceSchema);
    ini.WriteBool(section, QStringLiteral("ShowViews"), ShowViews);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("SelectedItems"),
                                  TSessionValueCodec::ToCommaText(SelectedItems, QStringLiteral("SelectedItems")));
}

TSourceChoiceSettings TSourceChoiceSettings::Load(const TIniFile& ini, const QString& section,
                                                  const QString& defaultSchema) {
    TSourceChoiceSettings settings;
    settings.SourceSchema = ini.ReadString(section, QStringLiteral("SourceSchema"), defaultSchema);
    settings.ShowViews = ini.ReadBool(section, QStringLiteral("ShowViews"), false);
    // A key that is present but parses to no items counts as absent, so an empty SelectedItems
    // falls through to Tables. A key holding a control character throws instead.
    for (const char* key : {"SelectedItems", "Tables", "Collections"}) {
        settings.SelectedItems =
            TSessionValueCodec::FromCommaText(ini.ReadString(section, QString::fromLatin1(key)), QString::fromLatin1(key));
        if (!settings.SelectedItems.isEmpty()) return settings;
    }
    // Keeps the order ReadTableMaps returns, and takes only entries with Selected set.
    for (const TItemMapEntry& entry : TItemMapSettings::ReadTableMaps(ini, section))
        if (entry.Selected) settings.SelectedItems << entry.SourceName;
    return settings;
}
