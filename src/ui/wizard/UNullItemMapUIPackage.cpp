/*
 * Registers TNullItemMapUIPackage with the wizard object factory under its class name.
 */
#include "ui/wizard/UNullItemMapUIPackage.h"

#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TNullItemMapUIPackage> kTNullItemMapUIPackageRegistration("TNullItemMapUIPackage");
