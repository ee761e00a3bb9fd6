#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <thread>

class QEventLoop;
class QObject;
class QWidget;
class TConvertSession;
class TConvertSessionExecutor;
class TMessageNotifier;
class TProgressConvertOutputer;

// The controller of the conversion page: runs the session through the same executor the
// command line drives, on a thread of its own, while the page shows its progress and takes
// a click on "Stop". Nothing to save or load; always valid.
//
// A run holds the session, its options and the connections until it ends: RunConvert
// returns only then, and whoever wants to touch the session meanwhile (closing the wizard)
// waits with WaitForEnd.
class TConvertSessionExecuteController : public TDataConvertController {
public:
    TConvertSessionExecuteController();
    ~TConvertSessionExecuteController() override;

    // The session to run (not owned); set once before the package is attached.
    virtual void SetSession(TConvertSession* session);
    // Checks the connections, then runs the session; the window keeps painting and taking
    // input until the run ends. False when a check failed, the user declined, or an error
    // escaped the executor's run.
    virtual bool RunConvert();
    // Asks a running conversion to stop: it ends before its next record, or before its first
    // when it is still being prepared.
    virtual void StopConvert();
    // Tests both connections (reopening a dropped one); the target only when the source
    // passed. Failures are shown by the logon.
    bool CheckConnections();
    // Returns once a running conversion no longer uses the session and its connections (at
    // once when none runs). The window keeps painting and taking input meanwhile.
    void WaitForEnd();
    bool Running() const { return FRunning; }

    TConvertSession* Session() const { return FSession; }
    TProgressConvertOutputer& Outputer() const { return *FOutputer; }
    TConvertSessionExecutor& Executor() const { return *FExecutor; }

protected:
    void InitUI() override;
    // Window thread: shows what the run reported last.
    virtual void FlushDisplays();
    // The notifier of the page the controls sit on; null before controls are bound.
    TMessageNotifier* Notifier() const;
    QWidget* Page() const;
    // For destructors: a run still going when its owner is torn down regardless is stopped
    // and waited for, so it never outlives what it uses.
    void EndRunNow();

private:
    // A transaction left open on the target connection is not the run's to roll back: the
    // user commits it or the run does not start. (SQL windows have connections of their own;
    // this guards the connection the run writes on against anything else.)
    bool ConfirmTargetIdle();
    // The run has connections no window uses, but an SQL window's changes not committed
    // still lock the rows and tables they touch, and a run writing there would wait for
    // them: the user is told which windows and decides.
    bool ConfirmWindowsSettled();
    void WaitOnce();
    void WorkEnded();

    TConvertSession* FSession = nullptr;
    std::unique_ptr<TProgressConvertOutputer> FOutputer;
    std::unique_ptr<TConvertSessionExecutor> FExecutor;
    QPointer<QWidget> FControl;
    std::unique_ptr<QObject> FContext;
    std::thread FWorker;
    bool FRunning = false;
    bool FWorkEnded = true;
    QList<QEventLoop*> FWaiting;
};
