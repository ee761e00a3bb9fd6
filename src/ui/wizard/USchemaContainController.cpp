/*
 * Pairs a destination schema part with a batch load-type part over one TSchemaContainOptions. Both
 * parts are held by value and added as sub-controllers. Schema changes are passed upward as view
 * changes, while load-type changes report nothing.
 */
#include "ui/wizard/USchemaContainController.h"

#include "session/UDestBatchDBOptions.h"
#include "session/UDestSchemaOptions.h"
#include "session/USchemaContainOptions.h"
#include "ui/wizard/USchemaContainUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"

namespace {
const TWizardClassRegistration<TSchemaContainController> kTSchemaContainControllerRegistration("TSchemaContainController");
}

TSchemaContainController::TSchemaContainController() {
    AddSubController(FSchema);
    AddSubController(FBatch);
    FSchema.OnChange = [this](TObject* sender) { ViewChanged(sender); };
    // The load type is taken when the page is saved; choosing it changes nothing else.
    FBatch.OnChange = nullptr;
}

TSchemaContainController::~TSchemaContainController() = default;

void TSchemaContainController::SetOptions(TDataConvertModel* options) {
    TDataConvertController::SetOptions(options);
    // The cast runs after the base call. A model of another type gives null, and both parts then
    // receive null options.
    FOptions = OptionsAs<TSchemaContainOptions>(options, QStringLiteral("TSchemaContainOptions"));
    FSchema.SetOptions(FOptions ? &FOptions->SchemaOptions() : nullptr);
    FBatch.SetOptions(FOptions ? &FOptions->BatchOptions() : nullptr);
}

void TSchemaContainController::InitUIForSubControllers() {
    auto& package = PackageAs<TSchemaContainUIPackage>(QStringLiteral("TSchemaContainUIPackage"));
    // The sub-packages come from this controller's package, so the parts bind to the controls that
    // package found.
    FSchema.AttachUIPackage(&package.SchemaPackage());
    FBatch.AttachUIPackage(&package.BatchPackage());
}
