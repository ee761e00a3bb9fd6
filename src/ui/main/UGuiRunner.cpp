/*
 * Runs the window program. An application subclass passes exceptions from event handlers to the
 * application's handler. RunMainWindow makes the notifier the SSH host key prompt and the
 * sessions' prompt, adds the save dialog, shows the main window and runs the event loop, then
 * unhooks these before its locals go away. ShowErrorReport shows a critical message box and
 * creates a short-lived application when none exists yet.
 */
#include "ui/main/UGuiRunner.h"

#include "app/UApp.h"
#include "app/UDBConvertApp.h"
#include "app/ULogonBatchFileCreator.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "session/USessionManager.h"
#include "ui/common/UQtMessageNotifier.h"
#include "ui/main/ULogonBatchFileCreateDlg.h"
#include "ui/main/UMainDialogFactory.h"
#include "ui/main/UMainForm.h"
#include "ui/wizard/UQtSessionSaveDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

namespace {
class TTarnlightApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Errors escaping an event handler end up here instead of terminating the program.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (TApp::HasInstance()) TApp::GetInstance().HandleException(QString::fromUtf8(e.what()));
        }
        // After a caught exception the event counts as not handled; exceptions not derived from
        // std::exception are not caught here.
        return false;
    }
};
}  // namespace

int TQtGuiHost::RunMainWindow(int& argc, char** argv, const QString& title) {
    TTarnlightApplication app(argc, argv);
    QApplication::setApplicationName(title);
    TDBConvertApp& application = TDBConvertApp::Instance();
    TQtMessageNotifier notifier;
    TDBObjectFactory& source = *application.SourceDBFactory();
    TDBObjectFactory& target = *application.DestDBFactory();
    // Unknown SSH host keys are asked about in a window from now on.
    source.GetLogon()->SetHostKeyPrompt(&notifier, false);
    target.GetLogon()->SetHostKeyPrompt(&notifier, false);
    TMainForm window(source, target, notifier, std::make_unique<TMainDialogFactory>(source, target, notifier),
                     application.LogonBatchFileCreator());
    // The batch file creator is optional; without one no batch file window is installed.
    if (TLogonBatchFileCreator* batchFiles = application.LogonBatchFileCreator())
        TLogonBatchFileCreateDlg::Install(*batchFiles, notifier, &window);
    // Changed sessions are offered for saving, in the "Save Session" window, from now on.
    TQtSessionSaveDialog saveDialog(notifier);
    TSessionManager* sessions = application.SessionManager();
    if (sessions) {
        sessions->SetPrompt(&notifier);
        sessions->SetSaveDialog(&saveDialog);
    }
    window.setWindowTitle(title);
    window.show();
    const int code = QApplication::exec();
    // Unhooked before returning because notifier and saveDialog are locals destroyed at the end of
    // this function, while the session manager lives on.
    if (sessions) {
        sessions->SetPrompt(nullptr);
        sessions->SetSaveDialog(nullptr);
    }
    // Same reason for the logons: they must not keep pointing at the notifier once it is
    // destroyed.
    source.GetLogon()->SetHostKeyPrompt(nullptr, true);
    target.GetLogon()->SetHostKeyPrompt(nullptr, true);
    return code;
}

void TQtGuiHost::ShowErrorReport(const QString& message) {
    // Start-up errors come before the application exists; make a short-lived one.
    std::unique_ptr<QApplication> temporary;
    if (!QApplication::instance()) {
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // and not locals.
        static int argc = 1;
        static char name[] = "tarnlight";
        static char* argv[] = {name, nullptr};
        temporary = std::make_unique<QApplication>(argc, argv);
    }
    // The temporary application, if one was made, is destroyed after the box closes, at the end of
    // this function.
    QMessageBox::critical(nullptr, QStringLiteral("Tarnlight"), message);
}
