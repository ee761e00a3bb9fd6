/*
 * Runs the save-session window modally over the active window and returns the button that closed
 * it. The path is written only when that button is not Cancel. The batch-file window is shown only
 * when a creator is given.
 */
#include "ui/wizard/UQtSessionSaveDialog.h"

#include "app/ULogonBatchFileCreator.h"
#include "ui/wizard/USessionSaveDlg.h"

#include <QApplication>

TSessionSaveDialog::TButton TQtSessionSaveDialog::Execute(const TRequest& request, const TValidator& validate,
                                                          QString& path) {
    TSessionSaveDlg window(request, validate, FNotifier, QApplication::activeWindow());
    window.exec();
    if (window.Button() != TButton::Cancel) path = window.Path();
    return window.Button();
}

void TQtSessionSaveDialog::ShowBatchFileWindow(const QString& sessionFile, TLogonBatchFileCreator* creator) {
    if (creator) creator->ShowDialog(sessionFile);
}
