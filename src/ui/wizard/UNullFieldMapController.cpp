/*
 * Registers TNullFieldMapController with the wizard object factory under its class name.
 */
#include "ui/wizard/UNullFieldMapController.h"

#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TNullFieldMapController> kTNullFieldMapControllerRegistration("TNullFieldMapController");
