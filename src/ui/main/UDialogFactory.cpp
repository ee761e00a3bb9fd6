/*
 * Shows the start dialog only when its policy allows it.
 */
#include "ui/main/UDialogFactory.h"


void TDialogFactory::ShowStartDialogOnce(TMainForm& form) {
    if (FStartPolicy.ShowAfterLogon(true)) ShowStartDialog(form);
}
