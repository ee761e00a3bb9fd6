/*
 * Forwards load, save and validation to each added controller in the order they were added.
 * IsValid returns false at the first invalid controller, and true when no controller was added.
 */
#include "ui/wizard/UConvertSessionFormMapper.h"

#include "ui/wizard/UDataConvertController.h"

void TConvertSessionFormMapper::LoadSessionOptions() {
    for (TDataConvertController* controller : FControllers) controller->LoadSessionOptions();
}

void TConvertSessionFormMapper::SaveSessionOptions() {
    for (TDataConvertController* controller : FControllers) controller->SaveSessionOptions();
}

bool TConvertSessionFormMapper::IsValid() {
    for (TDataConvertController* controller : FControllers)
        if (!controller->IsValid()) return false;
    return true;
}
