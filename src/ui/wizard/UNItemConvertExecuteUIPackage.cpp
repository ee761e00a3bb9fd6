/*
 * Binds the controls of a one-item execute part, then those of the item display on the same form.
 */
#include "ui/wizard/UNItemConvertExecuteUIPackage.h"

#include "ui/wizard/UWizardObjectFactory.h"

void TNItemConvertExecuteUIPackage::BindControls(QWidget& form) {
    TConvertExecuteUIPackage::BindControls(form);
    FBatchOutput.BindControls(form);
}

// Registers the package with the wizard factory under its class name.
static const TWizardClassRegistration<TNItemConvertExecuteUIPackage> kTNItemConvertExecuteUIPackageRegistration("TNItemConvertExecuteUIPackage");
