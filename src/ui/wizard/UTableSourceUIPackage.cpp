/*
 * Pairs a schema package with a table package, so a table source page binds both from one form,
 * each part looking up its own controls.
 */
#include "ui/wizard/UTableSourceUIPackage.h"

#include "ui/wizard/USourceSchemaUIPackage.h"
#include "ui/wizard/USourceTableUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"

// Makes the package available by class name from the wizard object factory.
static const TWizardClassRegistration<TTableSourceUIPackage> kTTableSourceUIPackageRegistration("TTableSourceUIPackage");

TTableSourceUIPackage::TTableSourceUIPackage()
    : FSchema(std::make_unique<TSourceSchemaUIPackage>()), FTable(std::make_unique<TSourceTableUIPackage>()) {}

TTableSourceUIPackage::~TTableSourceUIPackage() = default;

// The schema part binds before the table part.
void TTableSourceUIPackage::BindControls(QWidget& form) {
    FSchema->BindControls(form);
    FTable->BindControls(form);
}
