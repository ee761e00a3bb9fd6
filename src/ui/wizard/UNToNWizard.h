#pragma once

#include "ui/wizard/UConvertWizard.h"

// The wizard of several source tables, each into a target table of its own
// ("TableSetToTableSet"): Open Source, Target, Map, Summary, Convert.
class TNToNWizard final : public TConvertWizard {
public:
    TNToNWizard(TConvertTypeOptions& options, const TContext& context);

    TWizardDlg& SourcePage() const { return *FSourcePage; }
    TWizardDlg& ItemMapPage() const { return *FItemMapPage; }

protected:
    void CreateSourcePages() override;
    void CreateItemMapPage() override;
    void FillSteps() override;
    void BindPages() override;
    void AfterPackageCreated() override;
    void TargetNext(TWizardDlg& page) override;

private:
    void ItemMapNext(TWizardDlg& page);

    TWizardDlg* FSourcePage = nullptr;
    TWizardDlg* FItemMapPage = nullptr;
};
