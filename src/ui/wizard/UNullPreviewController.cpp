/*
 * Registers TNullPreviewController with the wizard object factory under its class name.
 */
#include "ui/wizard/UNullPreviewController.h"

#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TNullPreviewController> kTNullPreviewControllerRegistration("TNullPreviewController");
