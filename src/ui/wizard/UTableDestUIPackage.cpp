#include "ui/wizard/UTableDestUIPackage.h"

#include "ui/wizard/UWizardObjectFactory.h"

namespace {
const TWizardClassRegistration<TTableDestUIPackage> registration("TTableDestUIPackage");
}

void TTableDestUIPackage::BindControls(QWidget& form) {
    FSchema.BindControls(form);
    FTable.BindControls(form);
}
