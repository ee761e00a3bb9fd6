#pragma once

#include "ui/wizard/UWizardDlg.h"

#include <functional>

class QPlainTextEdit;
class TConvertSession;

// The page before the conversion: it shows what the session will do in the read-only memo
// "memSummary"; the subclasses add the rows-select, misc and preview parts. Its Next button
// starts the run and says so ("Run"); "Save Session" saves the session without running it.
class TSummaryDlg : public TWizardDlg {
    Q_OBJECT
public:
    explicit TSummaryDlg(TWizardServices& services, QWidget* parent = nullptr);

    // Puts the session's description into the memo.
    virtual void ShowSummary(const TConvertSession& session);

    QPlainTextEdit& SummaryMemo() const { return *FSummary; }
    QPushButton& SaveSessionButton() const { return *FSaveSession; }

    std::function<void()> OnSaveSession;

private:
    QPlainTextEdit* FSummary;
    QPushButton* FSaveSession;
};
