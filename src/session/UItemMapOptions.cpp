/*
 * The base item map takes its count and names from the source set, or zero and an empty list
 * without one; Init and AfterConvertItem do nothing.
 */
#include "session/UItemMapOptions.h"

#include "session/USourceSetOptions.h"

int TItemMapOptions::GetItemCount() const {
    return FSourceSet ? FSourceSet->GetItemCount() : 0;
}

void TItemMapOptions::AfterConvertItem(int) {}

QStringList TItemMapOptions::GetSourceItemNames() const {
    return FSourceSet ? FSourceSet->GetItemNames() : QStringList();
}

void TItemMapOptions::Init(TConvertSessionObjectFactory&, const TConvertTypeOptions&) {}
