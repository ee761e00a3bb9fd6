/*
 * Creates, from the source kind in its first argument, the single source controller of a one-item
 * source page and registers it as a sub-controller. The UI package and the set's source options
 * are passed straight down to that controller.
 */
#include "ui/wizard/U1ItemSourceSetController.h"

#include "platform/UException.h"
#include "session/USourceOptions.h"
#include "session/USourceSetOptions.h"
#include "ui/wizard/UWizardObjectFactory.h"
#include "ui/wizard/UWizardPartFactory.h"

static const TWizardClassRegistration<T1ItemSourceSetController> kT1ItemSourceSetControllerRegistration("T1ItemSourceSetController");

T1ItemSourceSetController::T1ItemSourceSetController(const QStringList& arguments) {
    // Throws rather than leave FSource null, since InitUIForSubControllers and SetOptions
    // dereference it.
    if (arguments.isEmpty()) throw Exception(QStringLiteral("T1ItemSourceSetController needs the source kind"));
    FSource = TWizardPartFactory::Get().NewSourceController(arguments.first());
    AddSubController(*FSource);
}

T1ItemSourceSetController::~T1ItemSourceSetController() = default;

// The source area package is the source's own package.
void T1ItemSourceSetController::InitUIForSubControllers() { FSource->AttachUIPackage(UIPackage()); }

void T1ItemSourceSetController::SetOptions(TDataConvertModel* options) {
    auto* sourceSet = OptionsAs<TSourceSetOptions>(options, QStringLiteral("TSourceSetOptions"));
    TSourceSetController::SetOptions(options);
    // When the options are not TSourceSetOptions, the source controller gets null options.
    FSource->SetOptions(sourceSet ? sourceSet->GetSourceOptions() : nullptr);
}
