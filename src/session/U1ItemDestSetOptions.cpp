/*
 * Makes the one-table destination set a thin wrapper: it is registered under its class name, and
 * saving, loading, comparison and description all go straight to its destination options.
 */
#include "session/U1ItemDestSetOptions.h"

#include "base/URttiUtil.h"
#include "session/UDestOptions.h"

namespace {
const TClassRegistration<T1ItemDestSetOptions> kT1ItemDestSetOptionsRegistration("T1ItemDestSetOptions");
}

void T1ItemDestSetOptions::Save(const QString& fileName, const QString& section) {
    GetDestOptions()->Save(fileName, section);
}

void T1ItemDestSetOptions::Load(const QString& fileName, const QString& section) {
    GetDestOptions()->Load(fileName, section);
    // AfterLoad follows Load so the options rebuild whatever depends on the values just read.
    GetDestOptions()->AfterLoad();
}

bool T1ItemDestSetOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const T1ItemDestSetOptions*>(&other);
    // Equal only when the other model is also of this class and both destination options compare
    // equal.
    return o && GetDestOptions()->Equals(*o->GetDestOptions());
}

void T1ItemDestSetOptions::SelectDest(const QString&, const QString&) {}

QString T1ItemDestSetOptions::DescribeSet() const { return GetDestOptions()->DescribeDest(); }
