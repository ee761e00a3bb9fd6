#pragma once

#include "ui/wizard/UConvertDlg.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The conversion page of a one-item session: the notice line "lblNotify", the bar
// "pbConvert" with its percent "lblPercent", the counts and times "lblMessage", and the
// output memo "memOutput" under the label "Output".
class TOutputDlg : public TConvertDlg {
    Q_OBJECT
public:
    explicit TOutputDlg(TWizardServices& services, QWidget* parent = nullptr);

    QLabel& NotifyLabel() const { return *FNotify; }
    QProgressBar& ProgressBar() const { return *FProgress; }
    QLabel& PercentLabel() const { return *FPercent; }
    QLabel& MessageLabel() const { return *FMessage; }
    QPlainTextEdit& OutputMemo() const { return *FOutput; }

private:
    QLabel* FNotify;
    QProgressBar* FProgress;
    QLabel* FPercent;
    QLabel* FMessage;
    QPlainTextEdit* FOutput;
};
