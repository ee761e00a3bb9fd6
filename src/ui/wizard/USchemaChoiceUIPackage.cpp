/*
 * Owns the schema and item packages and binds both to the same form, schema first. It is
 * registered by name so TSchemaChoiceController can fetch it with PackageAs.
 */
#include "ui/wizard/USchemaChoiceUIPackage.h"

#include "ui/wizard/USourceItemsUIPackage.h"
#include "ui/wizard/USourceSchemaUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TSchemaChoiceUIPackage> kTSchemaChoiceUIPackageRegistration("TSchemaChoiceUIPackage");

TSchemaChoiceUIPackage::TSchemaChoiceUIPackage()
    : FSchema(std::make_unique<TSourceSchemaUIPackage>()), FItems(std::make_unique<TSourceItemsUIPackage>()) {}

TSchemaChoiceUIPackage::~TSchemaChoiceUIPackage() = default;

void TSchemaChoiceUIPackage::BindControls(QWidget& form) {
    FSchema->BindControls(form);
    FItems->BindControls(form);
}
