/*
 * Forwards each form-manager call straight to the pager, which tracks the children by their tabs.
 */
#include "ui/main/UMDIFormManager.h"

#include "ui/main/UMDIPager.h"

void TMDIFormManager::ActivateChild(int index) {
    FPager.ActivateTab(index);
}

int TMDIFormManager::ChildCount() const {
    return FPager.TabCount();
}

bool TMDIFormManager::CloseAll() {
    return FPager.CloseAll();
}
