#include "session/USourceItemsOptions.h"

#include "base/URttiUtil.h"
#include "platform/UIniFile.h"
#include "session/USourceChoiceSettings.h"

namespace {
const TClassRegistration<TSourceItemsOptions> kTSourceItemsOptionsRegistration("TSourceItemsOptions");
}

// The items key is written with the schema keys by the choice settings; the schema keys keep
// the values the file has.
void TSourceItemsOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    TSourceChoiceSettings settings = TSourceChoiceSettings::Load(ini, section, {});
    settings.SelectedItems = FSelectedItems;
    settings.Save(ini, section);
    ini.UpdateFile();
}

void TSourceItemsOptions::Load(const QString& fileName, const QString& section) {
    FSelectedItems = TSourceChoiceSettings::Load(TIniFile(fileName), section, {}).SelectedItems;
}

bool TSourceItemsOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TSourceItemsOptions*>(&other);
    return o && FSelectedItems == o->FSelectedItems;
}
