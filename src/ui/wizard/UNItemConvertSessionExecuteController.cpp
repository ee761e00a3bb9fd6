/*
 * Adds a per-item progress display to the conversion page. InitUI creates a batch outputer,
 * attaches its monitor to the item display's controls and hands it to the executor before the base
 * class initializes. FlushDisplays also pushes the item display's pending change, and the
 * destructor detaches the outputer from the executor before it is destroyed.
 */
#include "ui/wizard/UNItemConvertSessionExecuteController.h"

#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UConvertTypeOptions.h"
#include "ui/wizard/UNItemConvertExecuteUIPackage.h"
#include "ui/wizard/UProgressBatchOutputer.h"
#include "ui/wizard/UWizardObjectFactory.h"

TNItemConvertSessionExecuteController::TNItemConvertSessionExecuteController() = default;

TNItemConvertSessionExecuteController::~TNItemConvertSessionExecuteController() {
    // The executor must not report to an outputer that is gone.
    EndRunNow();
    Executor().SetBatchOutputer(nullptr);
}

void TNItemConvertSessionExecuteController::InitUI() {
    TNItemConvertExecuteUIPackage& package =
        PackageAs<TNItemConvertExecuteUIPackage>(QStringLiteral("TNItemConvertExecuteUIPackage"));
    TProgressBatchOutputUIPackage& batch = package.BatchOutput();
    FBatchOutputer = std::make_unique<TProgressBatchOutputer>();
    FBatchOutputer->Monitor().AttachControls(batch.ProgressBar, batch.MessageLabel, batch.PercentLabel,
                                             batch.NotifyLabel);
    // The unit is the plural noun for the session's source type; without a session it stays
    // "records", set by AttachControls.
    if (Session())
        FBatchOutputer->Monitor().SetUnitName(
            TConvertSessionObjectFactory::PluralNoun(Session()->ConvertTypeOptions().SourceType));
    // Step 1 makes every item count update the display, since Progress skips counts that are not
    // multiples of the step.
    FBatchOutputer->Monitor().SetStep(1);
    Executor().SetBatchOutputer(FBatchOutputer.get());
    // The base class initializes only after the executor has its batch outputer.
    TConvertSessionExecuteController::InitUI();
}

void TNItemConvertSessionExecuteController::FlushDisplays() {
    TConvertSessionExecuteController::FlushDisplays();
    // Before InitUI there is no outputer, so only the base displays are flushed.
    if (FBatchOutputer) FBatchOutputer->Monitor().Flush();
}

static const TWizardClassRegistration<TNItemConvertSessionExecuteController> kTNItemConvertSessionExecuteControllerRegistration(
    "TNItemConvertSessionExecuteController");
