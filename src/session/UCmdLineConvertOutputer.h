#pragma once

#include "session/UOutputer.h"

#include <QElapsedTimer>
#include <functional>

// The outputer of the command line: every line goes through the "cmdline" logger with its
// level (to the log file, and to a terminal when one watches). When told to, it also keeps
// one live progress line per item on standard error.
class TCmdLineConvertOutputer : public TLogConvertOutputer {
public:
    // progress: draw the progress line (the caller decides whether a terminal watches).
    TCmdLineConvertOutputer(const QString& logFile, bool progress);
    void OutputLine(const QString& text) override;
    void OutputLineAt(TLogLevel level, const QString& text) override;
    void HandleError(TConvertStatus& status) override;
    void HandleStopMessage(TConvertStatus& status) override;
    void HandleStart(TConvertStatus& status) override;
    void HandleProgress(TConvertStatus& status) override;
    void HandleFinish(TConvertStatus& status) override;

    // The name the progress line shows for the item being converted.
    std::function<QString()> ItemName;

private:
    void PrintProgress(const TConvertStatus& status, bool last);
    bool FProgress;
    QElapsedTimer FLastPrint;
};
