#pragma once

#include "session/UOutputer.h"
#include "ui/wizard/UDisplayRefresher.h"
#include "ui/wizard/UGUIProgressMonitor.h"

#include <QPointer>
#include <QStringList>
#include <mutex>

class QPlainTextEdit;

// Shows a running conversion on the conversion page: the record display of the current
// item (a TGUIProgressMonitor) and the output memo, besides the log file. The executor may
// call it from the thread that runs the conversion; lines reach the memo on the window
// thread in the order they were output.
class TProgressConvertOutputer : public TConvertOutputer {
public:
    TProgressConvertOutputer();

    // The output memo (not owned; may be null: lines then go to the log file only).
    void SetMemo(QPlainTextEdit* memo) { FMemo = memo; }
    TGUIProgressMonitor& Monitor() { return FMonitor; }

    // Empties the memo and resets the display.
    void ClearOutput() override;
    // A new line of the memo, and of the log file when one is set.
    void OutputLine(const QString& text) override;
    void HandleError(TConvertStatus& status) override;
    void HandleStopMessage(TConvertStatus& status) override;
    void HandleStart(TConvertStatus& status) override;
    void HandleFinish(TConvertStatus& status) override;
    void HandleProgress(TConvertStatus& status) override;

    // Window thread: shows everything still on its way to the memo and the display.
    void Flush();

private:
    void ShowLines();

    TGUIProgressMonitor FMonitor;
    QPointer<QPlainTextEdit> FMemo;
    std::mutex FLock;
    QStringList FPendingLines;
    bool FClearPending = false;
    TDisplayRefresher FRefresher;
};
