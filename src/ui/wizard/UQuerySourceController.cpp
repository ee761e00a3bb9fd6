/*
 * Wraps a query sub-controller as the source part of one item. It is registered in the wizard
 * factory under its class name. The UI package and options are attached to the query
 * sub-controller through it.
 */
#include "ui/wizard/UQuerySourceController.h"

#include "session/UQuerySourceOptions.h"
#include "session/USourceQueryOptions.h"
#include "ui/wizard/UQuerySourceUIPackage.h"
#include "ui/wizard/USourceQueryUIPackage.h"
#include "ui/wizard/USourceQueryController.h"
#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TQuerySourceController> kTQuerySourceControllerRegistration("TQuerySourceController");

// The query controller is owned here and added as a sub-controller.
TQuerySourceController::TQuerySourceController() : FQuery(std::make_unique<TSourceQueryController>()) {
    AddSubController(*FQuery);
}

TQuerySourceController::~TQuerySourceController() = default;

void TQuerySourceController::InitUI() { PackageAs<TQuerySourceUIPackage>(QStringLiteral("TQuerySourceUIPackage")); }

void TQuerySourceController::InitUIForSubControllers() {
    // The sub-controller gets the query package held inside this controller's own package, so both
    // work on the same bound controls.
    FQuery->AttachUIPackage(&PackageAs<TQuerySourceUIPackage>(QStringLiteral("TQuerySourceUIPackage")).QueryPackage());
}

void TQuerySourceController::SetOptions(TDataConvertModel* options) {
    auto* query = OptionsAs<TQuerySourceOptions>(options, QStringLiteral("TQuerySourceOptions"));
    TSourceController::SetOptions(options);
    // When the model is not a TQuerySourceOptions the cast gives null, and the query part is then
    // given null options.
    FQuery->SetOptions(query ? &query->QueryOptions() : nullptr);
}
