/*
 * Runs a conversion session on a worker thread while the window thread spins nested event loops.
 * When the run ends, the worker posts WorkEnded back through FContext, which ends the wait. Before
 * a run, RunConvert checks both connections, then asks about an open target transaction and about
 * SQL windows with uncommitted changes. After the run, it prints any error that escaped the
 * executor and reports the error log. The outputer is shared by the executor and the page, and
 * carries progress to the controls that InitUI binds.
 */
#include "ui/wizard/UConvertSessionExecuteController.h"

#include "app/UExceptionStat.h"
#include "base/UDBGlobalStore.h"
#include "base/ULog.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UProgressConvertOutputer.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <exception>

// FContext is a plain QObject on the constructing thread; the worker queues WorkEnded on it so
// that WorkEnded runs there.
TConvertSessionExecuteController::TConvertSessionExecuteController()
    : FOutputer(std::make_unique<TProgressConvertOutputer>()),
      FExecutor(std::make_unique<TConvertSessionExecutor>()),
      FContext(std::make_unique<QObject>()) {
    FExecutor->SetOutputer(FOutputer.get());
    FExecutor->SetWriteTemplate(true);
}

// Destroying a std::thread that is still joinable calls std::terminate, so a run still going is
// stopped and joined first.
TConvertSessionExecuteController::~TConvertSessionExecuteController() { EndRunNow(); }

void TConvertSessionExecuteController::EndRunNow() {
    // Either no thread was started or it has already been joined.
    if (!FWorker.joinable()) return;
    // Stop comes before join so that the join does not wait for the whole conversion to finish.
    FExecutor->Stop();
    FWorker.join();
}

void TConvertSessionExecuteController::SetSession(TConvertSession* session) {
    FSession = session;
    FExecutor->SetSession(session);
}

void TConvertSessionExecuteController::InitUI() {
    TConvertExecuteUIPackage& package = PackageAs<TConvertExecuteUIPackage>(QStringLiteral("TConvertExecuteUIPackage"));
    TOutputUIPackage& output = package.Output();
    FOutputer->Monitor().AttachControls(output.ProgressBar, output.MessageLabel, output.PercentLabel,
                                        output.NotifyLabel);
    FOutputer->SetMemo(output.Memo);
    // FControl is a QPointer, so Page and Notifier become null once the memo is destroyed.
    FControl = output.Memo;
}

QWidget* TConvertSessionExecuteController::Page() const { return FControl ? FControl->window() : nullptr; }

TMessageNotifier* TConvertSessionExecuteController::Notifier() const {
    if (!FControl) return nullptr;
    try {
        // A throw from ServicesOf is taken to mean there is no notifier.
        return &ServicesOf(*FControl).Notifier;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool TConvertSessionExecuteController::CheckConnections() {
    TMessageNotifier* notifier = Notifier();
    // ok stays true when neither factory is set. It is written inside the lambda and read right
    // after Run, so this code depends on Run having finished the lambda by then.
    bool ok = true;
    // The test statements, and the reconnect of a dropped connection, wait on the servers.
    TBackgroundTask::Run(Page(), [&] {
        if (TDBObjectFactory* source = TDBGlobalStore::SourceFactory) ok = source->GetLogon()->CheckConnection(notifier);
        if (ok) {
            if (TDBObjectFactory* target = TDBGlobalStore::DestFactory) ok = target->GetLogon()->CheckConnection(notifier);
        }
    });
    return ok;
}

bool TConvertSessionExecuteController::ConfirmTargetIdle() {
    TDBObjectFactory* target = TDBGlobalStore::DestFactory;
    // With no target, or no open transaction on it, there is nothing to ask.
    if (!target || !target->GetConnection().InTransaction()) return true;
    TMessageNotifier* notifier = Notifier();
    // Without a notifier the user cannot be asked, so the run is refused rather than committed
    // unasked.
    if (!notifier) return false;
    const QString question =
        QStringLiteral("The target connection holds changes that are not committed yet.\r\n"
                       "Commit them and convert?\r\n"
                       "No: nothing is converted and the changes stay as they are.");
    if (notifier->Question(Page(), QStringLiteral("Tarnlight"), question) != TMessageNotifier::TAnswer::Yes)
        return false;
    // A failed commit is shown to the user and stops the run.
    try {
        TBackgroundTask::Run(Page(), [target] { target->GetConnection().Commit(); });
    } catch (const std::exception& e) {
        notifier->Message(Page(), TMessageNotifier::TKind::Error, QStringLiteral("Tarnlight"), QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool TConvertSessionExecuteController::ConfirmWindowsSettled() {
    // When no controls are bound yet, there is nothing to ask about.
    if (!FControl) return true;
    QStringList windows;
    try {
        const TWizardServices& services = ServicesOf(*FControl);
        // UncommittedWindows is an optional callback; when it is unset, no windows are listed.
        if (services.UncommittedWindows) windows = services.UncommittedWindows();
    } catch (const std::exception&) {
        // A failure to reach the services lets the run go ahead, unlike a missing notifier below,
        // which refuses it.
        return true;
    }
    if (windows.isEmpty()) return true;
    TMessageNotifier* notifier = Notifier();
    if (!notifier) return false;
    const QString question =
        QStringLiteral("These SQL windows hold changes that are not committed:\r\n  ") +
        windows.join(QStringLiteral("\r\n  ")) +
        QStringLiteral("\r\nA conversion that writes to what they changed waits until they are committed or rolled "
                       "back.\r\nConvert anyway?");
    return notifier->Question(Page(), QStringLiteral("Tarnlight"), question) == TMessageNotifier::TAnswer::Yes;
}

bool TConvertSessionExecuteController::RunConvert() {
    // The nested event loops can bring a second call while a run is going; that call returns false
    // at once.
    if (FRunning || !FSession) return false;
    // The checks run in this order and stop at the first refusal, so later dialogs never show
    // after an earlier one failed.
    if (!CheckConnections()) return false;
    if (!ConfirmTargetIdle()) return false;
    if (!ConfirmWindowsSettled()) return false;
    FOutputer->SetFileName(FSession->MiscOptions().LogFile);
    FOutputer->ClearOutput();
    FOutputer->OutputLine(QStringLiteral("Converting..."));
    // Keeps a stop asked during an earlier run from carrying over into this one.
    FExecutor->ResetStop();
    // What the error report shows after the run is what the run logged.
    TExceptionStat::ClearErrorLog();

    FRunning = true;
    // FWorkEnded is reset before the thread starts, so only this run's WorkEnded ends the wait
    // below.
    FWorkEnded = false;
    bool result = false;
    std::exception_ptr error;
    // result and error live on this stack frame. The wait and the join below keep the frame alive
    // until the worker is done with them.
    FWorker = std::thread([this, &result, &error] {
        try {
            result = FExecutor->Execute();
        } catch (...) {
            // Catching everything keeps any exception inside the thread, where leaving it would
            // call std::terminate; the exception is rethrown on the window thread after the join.
            error = std::current_exception();
        }
        // The call is queued, so WorkEnded runs on the window thread's event loop and quits the
        // nested wait there.
        QMetaObject::invokeMethod(FContext.get(), [this] { WorkEnded(); }, Qt::QueuedConnection);
    });
    while (!FWorkEnded) WaitOnce();
    // Queuing WorkEnded is the worker's last step, so this join returns promptly.
    FWorker.join();
    FRunning = false;
    // Shows whatever the run reported last before the error handling adds its lines.
    FlushDisplays();

    if (error) {
        // An escaped error always makes the run fail, even though result is already false when
        // Execute threw before it could assign.
        result = false;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            FOutputer->OutputLine(QString::fromUtf8(e.what()));
        } catch (...) {
            FOutputer->OutputLine(QStringLiteral("Unknown error"));
        }
        // Flushes so the error line shows now, not after the next progress report.
        FOutputer->Flush();
    }
    // The error log cleared before the run is reported after every run, successful or not,
    // whenever a notifier exists.
    if (TMessageNotifier* notifier = Notifier())
        TExceptionStat::ReportErrorLog(QStringLiteral("Convert Has Exception."), *notifier);
    return result;
}

void TConvertSessionExecuteController::StopConvert() {
    // Outside a run there is nothing to stop.
    if (!FRunning) return;
    FExecutor->Stop();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("TarnlightConvert Stop"));
}

// When called inside RunConvert's own wait, this nested wait is quit by the same WorkEnded.
void TConvertSessionExecuteController::WaitForEnd() {
    while (FRunning && !FWorkEnded) WaitOnce();
}

void TConvertSessionExecuteController::WaitOnce() {
    // Each wait gets its own loop and registers it in FWaiting, so WorkEnded can quit nested waits
    // one by one.
    QEventLoop loop;
    FWaiting.append(&loop);
    // The window keeps painting and handling input here, including the queued WorkEnded call.
    loop.exec();
    // The loop is removed once exec returns, so WorkEnded never quits a loop that has gone out of
    // scope.
    FWaiting.removeOne(&loop);
}

void TConvertSessionExecuteController::WorkEnded() {
    // The flag is set before quitting, so each waiter that returns sees the run as ended.
    FWorkEnded = true;
    // Every waiter, however deep: a wait begun inside the run's own wait (closing the
    // wizard after Stop) must return first.
    for (QEventLoop* loop : FWaiting) loop->quit();
}

void TConvertSessionExecuteController::FlushDisplays() { FOutputer->Flush(); }

// Registers the controller class under this name at static initialization.
static const TWizardClassRegistration<TConvertSessionExecuteController> kTConvertSessionExecuteControllerRegistration(
    "TConvertSessionExecuteController");
