#pragma once

#include "ui/wizard/UConvertWizard.h"

// The wizard of one source table or query into one target table ("TableToTable",
// "QueryToTable"): Source, Target, Summary, Convert. The source page has no Back.
class T1To1Wizard final : public TConvertWizard {
public:
    T1To1Wizard(TConvertTypeOptions& options, const TContext& context);

    TWizardDlg& SourcePage() const { return *FSourcePage; }

protected:
    void CreateSourcePages() override;
    void CreateItemMapPage() override {}
    void FillSteps() override;
    void BindPages() override;
    void TargetNext(TWizardDlg& page) override;

private:
    TWizardDlg* FSourcePage = nullptr;
};
