#pragma once

#include "ui/main/UBatchFileCreateDlg.h"

#include <memory>

class QLabel;
class TLogonBatchFileCreator;
class TLogonBatchOptions;

// The "Create Batch File" window of this product: above the names, one panel per side with
// the logon's type ("PostgreSQL (Source DB)") and its parameters, passwords masked. OK
// writes both logons into the session file besides the batch file.
class TLogonBatchFileCreateDlg : public TBatchFileCreateDlg {
    Q_OBJECT
public:
    TLogonBatchFileCreateDlg(std::unique_ptr<TLogonBatchOptions> options, TMessageNotifier& notifier,
                             QWidget* parent = nullptr, TFileOpener openFile = {});

    // Makes creator open this window (modal over parent, messages through notifier, created
    // files shown through openFile, by default the desktop). notifier must outlive creator's
    // use of the window; parent may go first (the window then has no parent).
    static void Install(TLogonBatchFileCreator& creator, TMessageNotifier& notifier, QWidget* parent,
                        TFileOpener openFile = {});

    TLogonBatchOptions& LogonOptions() const;

private:
    void AddPanel(const QString& name, const QString& typeText, const QString& paramsText);
};
