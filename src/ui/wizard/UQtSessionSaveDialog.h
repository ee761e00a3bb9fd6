#pragma once

#include "session/USessionSaveDialog.h"

class TMessageNotifier;

// The "Save Session" window as the session manager asks for it: modal over the active
// window; "Save && Make Batch File" then opens the batch-file window through the creator
// (which the main window has given its window).
class TQtSessionSaveDialog : public TSessionSaveDialog {
public:
    explicit TQtSessionSaveDialog(TMessageNotifier& notifier) : FNotifier(notifier) {}

    TButton Execute(const TRequest& request, const TValidator& validate, QString& path) override;
    void ShowBatchFileWindow(const QString& sessionFile, TLogonBatchFileCreator* creator) override;

private:
    TMessageNotifier& FNotifier;
};
