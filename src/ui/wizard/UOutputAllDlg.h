#pragma once

#include "ui/wizard/UOutputDlg.h"

// The conversion page of a many-item session: above the display of the item being
// converted, the items done: "lblBatchNotify", the bar "pbBatch" with "lblBatchPercent",
// and "lblBatchMessage".
class TOutputAllDlg : public TOutputDlg {
    Q_OBJECT
public:
    explicit TOutputAllDlg(TWizardServices& services, QWidget* parent = nullptr);

    QLabel& BatchNotifyLabel() const { return *FBatchNotify; }
    QProgressBar& BatchProgressBar() const { return *FBatchProgress; }
    QLabel& BatchPercentLabel() const { return *FBatchPercent; }
    QLabel& BatchMessageLabel() const { return *FBatchMessage; }

private:
    QLabel* FBatchNotify;
    QProgressBar* FBatchProgress;
    QLabel* FBatchPercent;
    QLabel* FBatchMessage;
};
