/*
 * Registers TPartUIPackage under its class name so the factory can create the empty part.
 */
#include "ui/wizard/UPartUIPackage.h"

#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TPartUIPackage> kTPartUIPackageRegistration("TPartUIPackage");
