/*
 * Item map that sends every source item to the one destination. SelectItem selects the source item
 * and marks the destination options as part of a multi-item run, with first and last flags.
 */
#include "session/UNTo1ItemMapOptions.h"

#include "base/URttiUtil.h"
#include "session/UDestOptions.h"
#include "session/UDestSetOptions.h"
#include "session/USourceSetOptions.h"

namespace {
const TClassRegistration<TNTo1ItemMapOptions> kTNTo1ItemMapOptionsRegistration("TNTo1ItemMapOptions");
}

// Any other object of this class is equal, since nothing is stored.
bool TNTo1ItemMapOptions::Equals(const TDataConvertModel& other) const {
    return dynamic_cast<const TNTo1ItemMapOptions*>(&other) != nullptr;
}

void TNTo1ItemMapOptions::SelectItem(int index) {
    SourceSet()->SelectItem(index);
    TDestOptions& dest = *DestSet()->GetDestOptions();
    dest.MultiItem = true;
    // With 3 items, index 0 sets FirstItem and index 2 sets LastItem; with 1 item, index 0 sets
    // both.
    dest.FirstItem = index == 0;
    dest.LastItem = index == GetItemCount() - 1;
}
