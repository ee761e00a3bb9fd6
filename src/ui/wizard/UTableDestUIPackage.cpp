/*
 * Binds the schema part and then the table part of the destination area against the same form.
 */
#include "ui/wizard/UTableDestUIPackage.h"

#include "ui/wizard/UWizardObjectFactory.h"

namespace {
const TWizardClassRegistration<TTableDestUIPackage> kTTableDestUIPackageRegistration("TTableDestUIPackage");
}

void TTableDestUIPackage::BindControls(QWidget& form) {
    FSchema.BindControls(form);
    FTable.BindControls(form);
}
