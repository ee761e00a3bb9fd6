/*
 * Builds the source-set page controller around a choice controller that the part factory makes for
 * the item kind named by the first argument. The choice is added as a sub-controller, and its
 * changes reach ViewChanged. InitUIForSubControllers hands the choice its part of the page
 * package, and SetOptions passes it the set's choice options.
 */
#include "ui/wizard/UNItemSourceSetController.h"

#include "platform/UException.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/USourceSetChoiceOptions.h"
#include "ui/wizard/UNItemSourceSetUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"
#include "ui/wizard/UWizardPartFactory.h"

static const TWizardClassRegistration<TNItemSourceSetController> kTNItemSourceSetControllerRegistration("TNItemSourceSetController");

TNItemSourceSetController::TNItemSourceSetController(const QStringList& arguments) {
    // The item kind is required; an empty argument list throws before any sub-controller exists.
    if (arguments.isEmpty()) throw Exception(QStringLiteral("TNItemSourceSetController needs the item kind"));
    FChoice = TWizardPartFactory::Get().NewSourceSetChoiceController(arguments.first());
    AddSubController(*FChoice);
    FChoice->OnChange = [this](TObject* sender) { ViewChanged(sender); };
}

TNItemSourceSetController::~TNItemSourceSetController() = default;

void TNItemSourceSetController::InitUI() {
    PackageAs<TNItemSourceSetUIPackage>(QStringLiteral("TNItemSourceSetUIPackage"));
}

void TNItemSourceSetController::InitUIForSubControllers() {
    FChoice->AttachUIPackage(
        &PackageAs<TNItemSourceSetUIPackage>(QStringLiteral("TNItemSourceSetUIPackage")).ChoicePackage());
}

void TNItemSourceSetController::SetOptions(TDataConvertModel* options) {
    // The cast happens before the base SetOptions runs; a null result leaves the choice controller
    // with null options.
    auto* sourceSet = OptionsAs<TNItemSourceSetOptions>(options, QStringLiteral("TNItemSourceSetOptions"));
    TSourceSetController::SetOptions(options);
    FChoice->SetOptions(sourceSet ? &sourceSet->Choice() : nullptr);
}
