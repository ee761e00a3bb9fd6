/*
 * Binds the schema package and then the batch package to the same form; it is registered by class
 * name.
 */
#include "ui/wizard/USchemaContainUIPackage.h"

#include "ui/wizard/UWizardObjectFactory.h"

namespace {
const TWizardClassRegistration<TSchemaContainUIPackage> kTSchemaContainUIPackageRegistration("TSchemaContainUIPackage");
}

void TSchemaContainUIPackage::BindControls(QWidget& form) {
    FSchema.BindControls(form);
    FBatch.BindControls(form);
}
