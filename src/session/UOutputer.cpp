/*
 * Turns the events of a conversion status into log lines. HookStatus binds the status's five
 * callbacks to this outputer's virtual handlers. The log outputer writes errors, stop messages and
 * a finish summary through OutputLine, which appends to the file name set on the outputer.
 * SetStatus must be called before HookStatus, and the outputer must outlive the status's use of
 * the callbacks, since each lambda keeps a plain pointer to it.
 */
#include "session/UOutputer.h"

#include "base/UFileLogAppender.h"
#include "db/UDBUtil.h"
#include "engine/UConvertStatus.h"

void TOutputer::OutputLine(const QString& text) { AppendLogLine(FFileName, text); }

void TConvertOutputer::HookStatus() {
    // Without a status nothing is hooked, so the handlers are never called.
    if (!FStatus) return;
    FStatus->OnError = [this](TConvertStatus& s) { HandleError(s); };
    FStatus->OnStopMessage = [this](TConvertStatus& s) { HandleStopMessage(s); };
    FStatus->OnStart = [this](TConvertStatus& s) { HandleStart(s); };
    FStatus->OnFinish = [this](TConvertStatus& s) { HandleFinish(s); };
    FStatus->OnProgress = [this](TConvertStatus& s) { HandleProgress(s); };
}

void TLogConvertOutputer::HandleError(TConvertStatus& status) { OutputLine(status.LastError); }

void TLogConvertOutputer::HandleStopMessage(TConvertStatus& status) { OutputLine(status.StopMessage); }

void TLogConvertOutputer::HandleFinish(TConvertStatus& status) {
    // The two description lines are written only when both are known; either one alone is dropped.
    if (!status.SourceDescription.isEmpty() && !status.DestDescription.isEmpty()) {
        OutputLine(status.SourceDescription);
        OutputLine(status.DestDescription);
    }
    // For 1500 converted rows, 3 errors and 2 unmatched rows, the line reads "1500 records
    // Elapsed: <elapsed>.  3 rows can not convert.  2 rows matched no key.".
    QString line = QString::number(status.ConvertedRows) + QStringLiteral(" records    Elapsed: ") +
                   FormatElapsed(status.Elapsed());
    if (status.ErrorCount > 0) line += QStringLiteral(".  ") + QString::number(status.ErrorCount) + QStringLiteral(" rows can not convert.");
    // Written without error, yet nothing was updated: said apart, so that no one takes them
    // for converted rows.
    if (status.UnmatchedRows > 0)
        line += QStringLiteral(".  ") + QString::number(status.UnmatchedRows) + QStringLiteral(" rows matched no key.");
    OutputLine(line);
}
