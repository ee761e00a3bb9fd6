#include "ui/main/UDialogFactory.h"

#include "app/UAppSettings.h"

void TDialogFactory::ShowStartDialogOnce(TMainForm& form) {
    if (FStartShown || !TAppSettings::ShowLaunch()) return;
    FStartShown = true;
    ShowStartDialog(form);
}
