/*
 * Builds the many-to-one wizard. It has one source-set page whose Next runs the many-item source
 * step, and four steps. It binds the common parts, plus the preview package on the summary page,
 * and has no item map page. Once the session exists, the single destination is marked multi-item,
 * and leaving the target page goes straight to the summary.
 */
#include "ui/wizard/UNTo1Wizard.h"

#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDestOptions.h"
#include "session/UDestSetOptions.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/USummaryDlg.h"
#include "ui/wizard/UWizardDlg.h"

TNTo1Wizard::TNTo1Wizard(TConvertTypeOptions& options, const TContext& context) : TConvertWizard(options, context) {
    // Build runs inside this constructor; since the dynamic type here is already this final class,
    // the overrides below are the ones it reaches.
    Build();
}

void TNTo1Wizard::CreateSourcePages() {
    FSourcePage = &AddPage(ConvertTypeOptions().SourceType, QStringLiteral("SourceSet"));
    FSourcePage->OnNext = [this](TWizardDlg& page) { ManyItemSourceNext(page); };
}

void TNTo1Wizard::FillSteps() {
    AddStep(QStringLiteral("Open Source"), QStringLiteral("Open Source Set"));
    AddStep(QStringLiteral("Target"), QStringLiteral("Set Target"));
    AddStep(QStringLiteral("Summary"), QStringLiteral("Summary"));
    AddStep(QStringLiteral("Convert"), QStringLiteral("Convert Data"));
}

void TNTo1Wizard::BindPages() {
    BindCommonParts(*FSourcePage);
    Package().PreviewPackage().BindControls(SummaryPage());
}

void TNTo1Wizard::AfterSessionCreated() {
    // Every source table goes into the one target: it is prepared once and finished once.
    if (TDestOptions* dest = Session().DestSetOptions().GetDestOptions()) dest->MultiItem = true;
}

// The summary is reached only when TargetPageDone holds; otherwise the target page stays.
void TNTo1Wizard::TargetNext(TWizardDlg& page) {
    if (TargetPageDone()) GoToSummary(page);
}
