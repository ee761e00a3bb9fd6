/*
 * Builds one session's wizard controllers in four steps: create them and hook up their change
 * handlers, register them with the form mapper, hand each its options, then attach each to its
 * part package. A source set change reaches the destination set, item map, field map and preview;
 * a destination change reaches the item map and field map; a field map change reaches the preview.
 * Each of these changes also adds one to FChanges. Loading, saving, validation, closing and
 * running are passed on through the form mapper or the execute controller.
 */
#include "ui/wizard/UConvertSessionViewConfiguration.h"

#include "base/ULog.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"
#include "session/UConvertSession.h"
#include "session/UDestOptions.h"
#include "session/UDestSetOptions.h"
#include "session/UItemMapOptions.h"
#include "platform/UMessagePrompt.h"
#include "session/USessionManager.h"
#include "session/USourceOptions.h"
#include "session/USourceSetOptions.h"
#include "ui/wizard/UConvertSessionExecuteController.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UDestSetController.h"
#include "ui/wizard/UFieldMapController.h"
#include "ui/wizard/UItemMapController.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/UPreviewController.h"
#include "ui/wizard/USourceSetController.h"
#include "ui/wizard/UWizardObjectFactory.h"


TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(const TWizardObjectFactory& factory,
                                                                   TConvertSession& session,
                                                                   TConvertUIPackage& package,
                                                                   TSessionManager* sessionManager)
    : FSession(session), FPackage(package), FSessionManager(sessionManager) {
    const TConvertTypeOptions& convertType = session.ConvertTypeOptions();

    // 1. The controllers, with the three changes that concern other pages.
    FSourceSet = factory.NewSourceSetController(convertType);
    // The rows-select and misc controllers are made without the convert type; the other six get
    // it.
    FDestSet = factory.NewDestSetController(convertType);
    FItemMap = factory.NewItemMapController(convertType);
    FFieldMap = factory.NewFieldMapController(convertType);
    FPreview = factory.NewPreviewController(convertType);
    FRowsSelect = factory.NewRowsSelectController();
    FExecute = factory.NewExecuteController(convertType);
    FMisc = factory.NewMiscController();
    // Only these three controllers report changes here, and each bumps FChanges before the
    // dependent controllers are told.
    FSourceSet->OnChange = [this](TObject*) {
        ++FChanges;
        SourceSetChanged();
    };
    FDestSet->OnChange = [this](TObject*) {
        ++FChanges;
        DestSetChanged();
    };
    FFieldMap->OnChange = [this](TObject*) {
        ++FChanges;
        FieldMapChanged();
    };

    // 2. One form mapper drives them all, in this order.
    for (TDataConvertController* controller : Controllers()) FFormMapper.AddController(*controller);

    // 3. Options before packages: InitUI of some controllers reads their options.
    TSourceSetOptions& sourceSet = session.SourceSetOptions();
    // The set controllers take the set options. The field map and preview take the source and
    // destination options held inside those sets, and the execute controller takes the whole
    // session.
    TDestSetOptions& destSet = session.DestSetOptions();
    FSourceSet->SetOptions(&sourceSet);
    FDestSet->SetOptions(&destSet);
    FDestSet->SetSourceSet(&sourceSet);
    FItemMap->SetOptions(&session.ItemMapOptions());
    FFieldMap->SetOptions(sourceSet.GetSourceOptions());
    FFieldMap->SetDestOptions(destSet.GetDestOptions());
    FPreview->SetOptions(sourceSet.GetSourceOptions());
    FPreview->SetDestOptions(destSet.GetDestOptions());
    FRowsSelect->SetOptions(&session.RowsSelectOptions());
    FExecute->SetSession(&session);
    FMisc->SetOptions(&session.MiscOptions());

    // 4. Packages.
    FSourceSet->AttachUIPackage(&package.SourceAreaPackage());
    FDestSet->AttachUIPackage(&package.DestAreaPackage());
    FItemMap->AttachUIPackage(&package.ItemMapPackage());
    FFieldMap->AttachUIPackage(&package.FieldMapPackage());
    FPreview->AttachUIPackage(&package.PreviewPackage());
    FRowsSelect->AttachUIPackage(&package.RowsSelectPackage());
    FExecute->AttachUIPackage(&package.ExecutePackage());
    FMisc->AttachUIPackage(&package.MiscPackage());
}

// The destructor is defined here, where the controller types are complete, because destroying a
// unique_ptr needs the full type.
TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

// The form mapper takes this same order, so loading, saving and validation run in it as well.
QList<TDataConvertController*> TConvertSessionViewConfiguration::Controllers() const {
    return {FSourceSet.get(), FDestSet.get(), FItemMap.get(),  FFieldMap.get(),
            FPreview.get(),   FRowsSelect.get(), FExecute.get(), FMisc.get()};
}

void TConvertSessionViewConfiguration::SourceSetChanged() {
    FDestSet->SourceChanged();
    FItemMap->SourceChanged();
    FFieldMap->SourceChanged();
    FPreview->SourceChanged();
}

void TConvertSessionViewConfiguration::DestSetChanged() {
    FItemMap->DestChanged();
    FFieldMap->DestChanged();
}

void TConvertSessionViewConfiguration::FieldMapChanged() {
    FPreview->FieldMapChanged();
}

void TConvertSessionViewConfiguration::SaveSessionOptions() {
    FFormMapper.SaveSessionOptions();
}

void TConvertSessionViewConfiguration::LoadSessionFile(const QString& fileName) {
    // The controls are filled only after the file has loaded; if LoadFromFile throws, they keep
    // what they showed.
    FSession.LoadFromFile(fileName);
    FFormMapper.LoadSessionOptions();
}

bool TConvertSessionViewConfiguration::AskSaveOnClose() {
    // A conversion still ending uses the options the pages are about to be saved into.
    FExecute->WaitForEnd();
    bool saving = false;
    try {
        // The controls are written into the options first, so whatever the session manager checks
        // or saves matches what the pages show.
        FFormMapper.SaveSessionOptions();
        // With no session manager, or when the user declines to save, the wizard closes without
        // saving.
        if (!FSessionManager || !FSessionManager->AskToSave(FSession)) return true;
        // The user wants a save but a page is invalid, so the wizard stays open.
        if (!FFormMapper.IsValid()) return false;
        // From here on, an error belongs to the save the user asked for.
        saving = true;
        FSessionManager->SaveWithDialog(FSession);
        return true;
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        TLog::GetLogger().Error(QStringLiteral("TConvertSessionViewConfiguration.AskSaveOnClose, ") + message);
        // The user is told; a save the user asked for that failed keeps the wizard open, so
        // the changes are not lost unseen (closing again and answering No closes it). Any
        // other error must not keep the wizard from closing.
        if (FSessionManager && FSessionManager->Prompt()) FSessionManager->Prompt()->ShowError(message);
        // For example, a throw from SaveSessionOptions (saving false) returns true and the wizard
        // closes, while a throw from SaveWithDialog (saving true) returns false and it stays.
        return !saving;
    }
}

bool TConvertSessionViewConfiguration::SaveSessionFile() {
    // Validation comes before writing the controls here, unlike AskSaveOnClose, so an invalid page
    // leaves the options untouched.
    if (!FFormMapper.IsValid()) return false;
    FFormMapper.SaveSessionOptions();
    // A cancelled window saved nothing, even when the session already had a file.
    return FSessionManager && FSessionManager->SaveWithDialog(FSession);
}

// Returns only when the run has ended, with the execute controller's result.
bool TConvertSessionViewConfiguration::RunConversion() {
    return FExecute->RunConvert();
}

void TConvertSessionViewConfiguration::StopConversion() {
    FExecute->StopConvert();
}

void TConvertSessionViewConfiguration::ViewTargetData() {
    FDestSet->ViewTargetData();
}
