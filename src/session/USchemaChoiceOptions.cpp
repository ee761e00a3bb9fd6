/*
 * Keeps a set session's source choice: one schema, whether views are shown, and the selected
 * tables. It delegates to the schema options and the items options of its base. Save and Load move
 * the three values together through a settings object, and Equals compares both parts.
 */
#include "session/USchemaChoiceOptions.h"

#include "base/URttiUtil.h"
#include "platform/UIniFile.h"
#include "session/USourceChoiceSettings.h"
#include "session/USourceItemsOptions.h"
#include "session/USourceSchemaOptions.h"

namespace {
const TClassRegistration<TSchemaChoiceOptions> kTSchemaChoiceOptionsRegistration("TSchemaChoiceOptions");
}

QString TSchemaChoiceOptions::GetSchema() const { return SchemaOptions().SourceSchema(); }

void TSchemaChoiceOptions::SetSchema(const QString& schema) {
    // Changing the schema keeps the current views setting.
    SchemaOptions().Assign(schema, SchemaOptions().ShowViews());
}

void TSchemaChoiceOptions::SetSelectedItems(const QStringList& items) { ItemsOptions().SetSelectedItems(items); }

void TSchemaChoiceOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    // The three values are gathered into one settings object, so Save and Load write and read the
    // same keys.
    const TSourceChoiceSettings settings{SchemaOptions().SourceSchema(), SchemaOptions().ShowViews(),
                                         ItemsOptions().SelectedItems()};
    settings.Save(ini, section);
    ini.UpdateFile();
}

void TSchemaChoiceOptions::Load(const QString& fileName, const QString& section) {
    const TSourceChoiceSettings settings =
        TSourceChoiceSettings::Load(TIniFile(fileName), section, SchemaOptions().SourceSchema());
    // The schema is assigned before the selection, which is set afterwards from the same settings.
    SchemaOptions().Assign(settings.SourceSchema, settings.ShowViews);
    ItemsOptions().SetSelectedItems(settings.SelectedItems);
}

bool TSchemaChoiceOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TSchemaChoiceOptions*>(&other);
    // Equal only to another object of this class whose schema and item options both match.
    return o && SchemaOptions().Equals(o->SchemaOptions()) && ItemsOptions().Equals(o->ItemsOptions());
}

QString TSchemaChoiceOptions::Describe() const {
    return TSourceSetChoiceOptions::Describe() + QStringLiteral("\r\nSchema: ") + GetSchema() +
           QStringLiteral("\r\nTables: ") + GetItems().join(u',');
}
