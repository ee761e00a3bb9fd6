/*
 * Specialises the conversion wizard for one source into one target: a single source page of the
 * session's source type, four steps, no item map page, and a target page whose Next goes to the
 * summary once the target is done.
 */
#include "ui/wizard/U1To1Wizard.h"

#include "session/UConvertTypeOptions.h"
#include "ui/common/UFormUtil.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/USummaryDlg.h"
#include "ui/wizard/UWizardDlg.h"

#include <QPushButton>

T1To1Wizard::T1To1Wizard(TConvertTypeOptions& options, const TContext& context) : TConvertWizard(options, context) {
    // FSourcePage is dereferenced right after Build, so Build must have created the source page.
    Build();
    FindControl<QPushButton>(*FSourcePage, QStringLiteral("btnBack"))->hide();
}

void T1To1Wizard::CreateSourcePages() {
    FSourcePage = &AddPage(ConvertTypeOptions().SourceType, QStringLiteral("Source"));
    // Next on the source page runs the shared one-item source step.
    FSourcePage->OnNext = [this](TWizardDlg& page) { OneItemSourceNext(page); };
}

void T1To1Wizard::FillSteps() {
    AddStep(QStringLiteral("Source"), QStringLiteral("Open Source"));
    AddStep(QStringLiteral("Target"), QStringLiteral("Set Target"));
    AddStep(QStringLiteral("Summary"), QStringLiteral("Summary"));
    AddStep(QStringLiteral("Convert"), QStringLiteral("Convert Data"));
}

void T1To1Wizard::BindPages() {
    BindCommonParts(*FSourcePage);
    Package().PreviewPackage().BindControls(SummaryPage());
}

void T1To1Wizard::TargetNext(TWizardDlg& page) {
    // While the target page is not done, Next stays on it.
    if (TargetPageDone()) GoToSummary(page);
}
