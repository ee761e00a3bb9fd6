#pragma once

#include "ui/wizard/UConvertWizard.h"

// The wizard of several similar source tables into one target table ("TableSetToTable"):
// Open Source, Target, Summary, Convert. Every item writes to the one destination.
class TNTo1Wizard final : public TConvertWizard {
public:
    TNTo1Wizard(TConvertTypeOptions& options, const TContext& context);

    TWizardDlg& SourcePage() const { return *FSourcePage; }

protected:
    void CreateSourcePages() override;
    void CreateItemMapPage() override {}
    void FillSteps() override;
    void BindPages() override;
    void AfterSessionCreated() override;
    void TargetNext(TWizardDlg& page) override;

private:
    TWizardDlg* FSourcePage = nullptr;
};
