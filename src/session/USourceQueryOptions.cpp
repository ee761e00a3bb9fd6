/*
 * Keeps the query text of a query source and moves it to and from a section of a settings file
 * through TSourceQuerySettings, which does the encoding and the trimmed comparison.
 */
#include "session/USourceQueryOptions.h"

#include "base/URttiUtil.h"
#include "platform/UIniFile.h"

namespace {
const TClassRegistration<TSourceQueryOptions> kTSourceQueryOptionsRegistration("TSourceQueryOptions");
}

void TSourceQueryOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    FSettings.Save(ini, section);
    // The buffered file reaches the disk only here; without this call the saved query is lost.
    ini.UpdateFile();
}

void TSourceQueryOptions::Load(const QString& fileName, const QString& section) {
    FSettings = TSourceQuerySettings::Load(TIniFile(fileName), section);
}

bool TSourceQueryOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TSourceQueryOptions*>(&other);
    return o && FSettings == o->FSettings;
}
