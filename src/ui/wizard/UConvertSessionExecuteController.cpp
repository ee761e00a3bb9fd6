#include "ui/wizard/UConvertSessionExecuteController.h"

#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TConvertSessionExecuteController> registration(
    "TConvertSessionExecuteController");
