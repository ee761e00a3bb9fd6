/*
 * Builds the many-to-many wizard. It has a source-set page, an item map page and five steps. The
 * common parts are bound to the source page and the item map package to the map page. Leaving the
 * target page shows the map page, and leaving the map page goes to the summary only when the item
 * map controller is valid. Once the package exists, the convert page's View button is relabelled.
 */
#include "ui/wizard/UNToNWizard.h"

#include "session/UConvertTypeOptions.h"
#include "ui/wizard/UConvertDlg.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UItemMapController.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/UWizardDlg.h"

#include <QPushButton>

TNToNWizard::TNToNWizard(TConvertTypeOptions& options, const TContext& context) : TConvertWizard(options, context) {
    // Build runs here, where the dynamic type is already this final class, so it reaches the
    // overrides below.
    Build();
}

void TNToNWizard::CreateSourcePages() {
    FSourcePage = &AddPage(ConvertTypeOptions().SourceType, QStringLiteral("SourceSet"));
    FSourcePage->OnNext = [this](TWizardDlg& page) { ManyItemSourceNext(page); };
}

void TNToNWizard::CreateItemMapPage() {
    FItemMapPage = &AddNamedPage(QStringLiteral("TItemMapDlg"));
    FItemMapPage->OnNext = [this](TWizardDlg& page) { ItemMapNext(page); };
}

void TNToNWizard::FillSteps() {
    AddStep(QStringLiteral("Open Source"), QStringLiteral("Open Source Set"));
    AddStep(QStringLiteral("Target"), QStringLiteral("Set Target Set"));
    AddStep(QStringLiteral("Map"), QStringLiteral("Map Items"));
    AddStep(QStringLiteral("Summary"), QStringLiteral("Summary"));
    AddStep(QStringLiteral("Convert"), QStringLiteral("Convert Data"));
}

void TNToNWizard::BindPages() {
    // The field map part is empty here and the preview part is bound nowhere.
    BindCommonParts(*FSourcePage);
    Package().ItemMapPackage().BindControls(*FItemMapPage);
}

void TNToNWizard::AfterPackageCreated() {
    // View shows the table converted last.
    ConvertPage().ViewButton().setText(QStringLiteral("View Last"));
}

void TNToNWizard::TargetNext(TWizardDlg& page) {
    // The map page comes next only when TargetPageDone holds; otherwise the target page stays.
    if (TargetPageDone()) ShowInstead(*FItemMapPage, page);
}

void TNToNWizard::ItemMapNext(TWizardDlg& page) {
    // The summary is reached only when the item map controller reports itself valid; otherwise the
    // map page stays.
    if (Configuration().ItemMapController().IsValid()) GoToSummary(page);
}
