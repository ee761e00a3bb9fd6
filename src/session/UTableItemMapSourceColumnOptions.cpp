/*
 * Registers the class by name and refills the shared item list from the source tables stored in
 * the section; saving writes nothing.
 */
#include "session/UTableItemMapSourceColumnOptions.h"

#include "base/URttiUtil.h"
#include "platform/UIniFile.h"
#include "session/UItemMapSettings.h"

namespace {
const TClassRegistration<TTableItemMapSourceColumnOptions> kTTableItemMapSourceColumnOptionsRegistration("TTableItemMapSourceColumnOptions");
}

void TTableItemMapSourceColumnOptions::Load(const QString& fileName, const QString& section) {
    // Clearing first makes a load replace the list rather than add to it; each stored table
    // becomes one selected item with an empty destination.
    FItems->clear();
    for (const QString& name : TItemMapSettings::ReadSourceItems(TIniFile(fileName), section))
        FItems->append({true, name, QString()});
}

bool TTableItemMapSourceColumnOptions::Equals(const TDataConvertModel& other) const {
    return dynamic_cast<const TTableItemMapSourceColumnOptions*>(&other) != nullptr;
}
