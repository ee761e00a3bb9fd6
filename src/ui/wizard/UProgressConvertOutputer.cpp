/*
 * Feeds a running conversion's output lines to the memo and its record counts to the monitor. Any
 * thread queues lines and a pending clear under FLock, then asks the refresher to run ShowLines.
 * ShowLines takes the whole queue in one swap and applies the clear before the new lines, so lines
 * output after a clear survive it. Flush drains both the refresher and the monitor.
 */
#include "ui/wizard/UProgressConvertOutputer.h"

#include "engine/UConvertStatus.h"
#include "ui/wizard/UProgressFormat.h"

#include <QPlainTextEdit>

// The refresher calls back ShowLines to move queued lines into the memo.
TProgressConvertOutputer::TProgressConvertOutputer() : FRefresher([this] { ShowLines(); }) {}

void TProgressConvertOutputer::ClearOutput() {
    {
        std::lock_guard guard(FLock);
        FPendingLines.clear();
        // Lines still queued from before the clear are dropped, since the memo is about to be
        // emptied anyway.
        FClearPending = true;
    }
    FRefresher.Request();
    FMonitor.ResetDisplay();
}

void TProgressConvertOutputer::OutputLine(const QString& text) {
    {
        std::lock_guard guard(FLock);
        FPendingLines << text;
    }
    FRefresher.Request();
    // Besides the memo queue, the line also goes to the base class version.
    TConvertOutputer::OutputLine(text);
}

void TProgressConvertOutputer::HandleError(TConvertStatus& status) { OutputLine(status.LastError); }

void TProgressConvertOutputer::HandleStopMessage(TConvertStatus&) {}

void TProgressConvertOutputer::HandleStart(TConvertStatus& status) {
    FMonitor.Start();
    FMonitor.SetTotal(status.TotalRows);
    // The refresh step follows the expected total: for example, 5000 rows gives a step of 50.
    FMonitor.SetStep(TProgressFormat::StepFor(status.TotalRows));
    FMonitor.Progress(0);
}

void TProgressConvertOutputer::HandleProgress(TConvertStatus& status) { FMonitor.Progress(status.ConvertedRows); }

void TProgressConvertOutputer::HandleFinish(TConvertStatus& status) {
    FMonitor.SetTotal(status.TotalRows);
    FMonitor.SetPosition(status.ConvertedRows);
    const QString message = TProgressFormat::FinishMessage(status);
    FMonitor.SetMessage(message);
    // The finish message reaches the memo and the log through OutputLine, as well as the monitor.
    OutputLine(message);
    const QString notice = TProgressFormat::FinishNotice(status);
    // An empty notice leaves whatever notice was already shown.
    if (!notice.isEmpty()) FMonitor.SetNotice(notice);
}

void TProgressConvertOutputer::Flush() {
    FRefresher.Flush();
    FMonitor.Flush();
}

void TProgressConvertOutputer::ShowLines() {
    QStringList lines;
    bool clear = false;
    {
        std::lock_guard guard(FLock);
        // The swap empties the queue while the lock is held, so a line is never shown twice.
        lines.swap(FPendingLines);
        clear = FClearPending;
        FClearPending = false;
    }
    // With no memo the taken lines are simply dropped, not kept for a memo set later.
    if (!FMemo) return;
    if (clear) FMemo->clear();
    for (const QString& line : lines) FMemo->appendPlainText(line);
}
