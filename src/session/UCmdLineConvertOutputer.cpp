#include "session/UCmdLineConvertOutputer.h"

#include "base/ULog.h"
#include "engine/UConvertStatus.h"
#include "session/UProgressLine.h"

#include <cstdio>

TCmdLineConvertOutputer::TCmdLineConvertOutputer(const QString& logFile, bool progress)
    : TLogConvertOutputer(logFile), FProgress(progress) {}

void TCmdLineConvertOutputer::OutputLine(const QString& text) { OutputLineAt(TLogLevel::Info, text); }

void TCmdLineConvertOutputer::OutputLineAt(TLogLevel level, const QString& text) {
    TLog::GetLogger(QStringLiteral("cmdline")).Log(level, text);
}

// A rejected row, or the stop after too many of them: the run goes on, or the item ends in
// order, so these are warnings; a failed item is an error.
void TCmdLineConvertOutputer::HandleError(TConvertStatus& status) { OutputLineAt(TLogLevel::Warn, status.LastError); }

void TCmdLineConvertOutputer::HandleStopMessage(TConvertStatus& status) {
    OutputLineAt(TLogLevel::Warn, status.StopMessage);
}

void TCmdLineConvertOutputer::HandleStart(TConvertStatus& status) {
    TLogConvertOutputer::HandleStart(status);
    FLastPrint.start();
}

void TCmdLineConvertOutputer::HandleProgress(TConvertStatus& status) {
    // Redrawing a few times a second is enough for a person and costs nothing per row.
    if (FProgress && (!FLastPrint.isValid() || FLastPrint.elapsed() >= 250)) {
        PrintProgress(status, false);
        FLastPrint.restart();
    }
}

void TCmdLineConvertOutputer::HandleFinish(TConvertStatus& status) {
    if (FProgress) PrintProgress(status, true);
    TLogConvertOutputer::HandleFinish(status);
}

void TCmdLineConvertOutputer::PrintProgress(const TConvertStatus& status, bool last) {
    const QString name = ItemName ? ItemName() : QString();
    const QString line = TProgressLine::Format(name.isEmpty() ? QStringLiteral("rows") : name,
                                               status.ConvertedRows + status.ErrorCount, status.TotalRows,
                                               status.Elapsed(), status.ErrorCount);
    // Back to the line's start and clear it: the new text may be shorter than the old.
    const QByteArray bytes = QByteArray("\r\033[K") + line.toLocal8Bit() + (last ? "\n" : "");
    std::fputs(bytes.constData(), stderr);
    std::fflush(stderr);
}
