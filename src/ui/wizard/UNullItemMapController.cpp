/*
 * Registers TNullItemMapController with the wizard object factory under its class name.
 */
#include "ui/wizard/UNullItemMapController.h"

#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TNullItemMapController> kTNullItemMapControllerRegistration("TNullItemMapController");
