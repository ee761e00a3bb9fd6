/*
 * Registers the one-to-one item map. It holds no state, so any two such maps are equal, and
 * selecting an item only tells the source set.
 */
#include "session/U1To1ItemMapOptions.h"

#include "base/URttiUtil.h"
#include "session/USourceSetOptions.h"

namespace {
const TClassRegistration<T1To1ItemMapOptions> kT1To1ItemMapOptionsRegistration("T1To1ItemMapOptions");
}

bool T1To1ItemMapOptions::Equals(const TDataConvertModel& other) const {
    return dynamic_cast<const T1To1ItemMapOptions*>(&other) != nullptr;
}

void T1To1ItemMapOptions::SelectItem(int index) { SourceSet()->SelectItem(index); }
