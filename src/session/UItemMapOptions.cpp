#include "session/UItemMapOptions.h"

#include "session/USourceSetOptions.h"

int TItemMapOptions::GetItemCount() const {
    return FSourceSet ? FSourceSet->GetItemCount() : 0;
}

void TItemMapOptions::AfterConvertItem(int) {}

void TItemMapOptions::Init(TConvertSessionObjectFactory&, const TConvertTypeOptions&) {}
