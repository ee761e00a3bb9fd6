/*
 * Carries out the controller tree's shared walks: attaching a UI package, loading and saving
 * options, validating, and passing change notices upward. Loading runs this controller before its
 * sub-controllers, while saving runs the sub-controllers first and then this one. Every change,
 * whether from this controller's own view or from a sub-controller, arrives at NotifyChange.
 * NotifyChange rebuilds the options' derived data before it calls the owner's OnChange.
 */
#include "ui/wizard/UDataConvertController.h"

#include "base/ULog.h"
#include "session/UDataConvertModel.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/wizard/UDataConvertView.h"
#include "ui/wizard/UUIPackage.h"

TDataConvertController::~TDataConvertController() = default;

void TDataConvertController::InitUIForSubControllers() {
    // The base cannot know which part of the package belongs to each sub-controller, so a subclass
    // that added any must supply this split itself.
    if (!FSubControllers.isEmpty())
        throw Exception(QStringLiteral("Should inherited InitUIForSubControllers for ") + ClassName());
}

void TDataConvertController::AttachUIPackage(TUIPackage* package) {
    FUIPackage = package;
    InitUI();
    // Hooked after InitUI because InitUI is what creates the view, and before the sub-controllers
    // are set up, so edits made through this view report through ViewChanged.
    if (FView) FView->OnChange = [this](TObject* sender) { ViewChanged(sender); };
    InitUIForSubControllers();
}

void TDataConvertController::LogFailure(const QString& operation, const std::exception& error) const {
    // This library's own exceptions carry their text in Message(), and any other std::exception
    // falls back to what(), read as UTF-8.
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString text = own ? own->Message() : QString::fromUtf8(error.what());
    TLog::GetLogger().Error(QStringLiteral("Class: ") + ClassName() + u'.' + operation + QStringLiteral(", ") + text);
}

void TDataConvertController::LoadSessionOptions() {
    try {
        {
            // The braces end the suspension before the sub-controllers load, so only this
            // controller's view is silenced here; each sub-controller suspends its own view when
            // it loads.
            TControlEventsSuspension suspension(FView.get());
            LoadFromOptions();
        }
        for (TDataConvertController* controller : FSubControllers) controller->LoadSessionOptions();
    } catch (const std::exception& error) {
        // Every level logs and rewraps, so the log shows the path from the failing
        // controller up while the user sees one plain message.
        LogFailure(QStringLiteral("LoadSessionOptions"), error);
        throw Exception(QStringLiteral("Can not load session"));
    }
}

void TDataConvertController::SaveSessionOptions() {
    try {
        for (TDataConvertController* controller : FSubControllers) controller->SaveSessionOptions();
        SaveToOptions();
    } catch (const std::exception& error) {
        LogFailure(QStringLiteral("SaveSessionOptions"), error);
        throw Exception(QStringLiteral("Can not save session"));
    }
}

bool TDataConvertController::IsValid() {
    if (FView && !FView->CheckInput()) return false;
    if (!Validate()) return false;
    for (TDataConvertController* controller : FSubControllers)
        if (!controller->IsValid()) return false;
    return true;
}

void TDataConvertController::NotifyChange(TObject* sender) {
    if (!OnChange) return;
    // Rebuilding what the options derive reads from the servers (a sample, a structure):
    // off the window thread, the wizard painting but taking no input meanwhile.
    if (FOptions) TBackgroundTask::Run(nullptr, [this] { FOptions->AfterLoad(); });
    OnChange(sender);
}

void TDataConvertController::ViewChanged(TObject* sender) {
    // The options are written first, so AfterLoad and every listener reached by NotifyChange
    // already see the edited value.
    SaveToOptions();
    NotifyChange(sender);
}

void TDataConvertController::SaveAndNotify() {
    SaveSessionOptions();
    NotifyChange(nullptr);
}

bool TDataConvertController::TakePendingInput() {
    bool taken = false;
    // The call is put before the || so that every sub-controller is asked even after one has
    // returned true. Written as taken || call, the loop would stop asking after the first true.
    for (TDataConvertController* controller : FSubControllers) taken = controller->TakePendingInput() || taken;
    return taken;
}

void TDataConvertController::SetView(std::unique_ptr<TDataConvertView> view) {
    FView = std::move(view);
}

void TDataConvertController::AddSubController(TDataConvertController& controller) {
    // This replaces any handler the sub-controller had. As a result, a change two levels down runs
    // the child's NotifyChange (its AfterLoad), then the parent's NotifyChange (its AfterLoad),
    // and only then reaches the owner.
    controller.OnChange = [this](TObject* sender) { NotifyChange(sender); };
    FSubControllers.append(&controller);
}

QString TDataConvertController::PackageClassName() const {
    // With no package attached, the cast error names the real type as "nil".
    return FUIPackage ? FUIPackage->ClassName() : QStringLiteral("nil");
}

QString TDataConvertController::ModelClassName(const TDataConvertModel& model) {
    return model.ClassName();
}
