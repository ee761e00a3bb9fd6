/*
 * Registers the one-item source set under its class name and passes saving, loading, comparison
 * and description straight to its source options, which are the whole source.
 */
#include "session/U1ItemSourceSetOptions.h"

#include "base/URttiUtil.h"
#include "session/USourceOptions.h"

namespace {
const TClassRegistration<T1ItemSourceSetOptions> kT1ItemSourceSetOptionsRegistration("T1ItemSourceSetOptions");
}

void T1ItemSourceSetOptions::Save(const QString& fileName, const QString& section) {
    GetSourceOptions()->Save(fileName, section);
}

void T1ItemSourceSetOptions::Load(const QString& fileName, const QString& section) {
    GetSourceOptions()->Load(fileName, section);
    // Runs after Load so the options can act on the values just read.
    GetSourceOptions()->AfterLoad();
}

bool T1ItemSourceSetOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const T1ItemSourceSetOptions*>(&other);
    return o && GetSourceOptions()->Equals(*o->GetSourceOptions());
}

QString T1ItemSourceSetOptions::DescribeSet() const { return GetSourceOptions()->DescribeSource(); }
