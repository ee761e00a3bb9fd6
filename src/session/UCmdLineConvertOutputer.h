#pragma once

#include "session/UOutputer.h"

#include <QElapsedTimer>

// The log outputer of the command line. On a terminal it also keeps one progress line per
// item up to date: rows done of the total and rows per second.
class TCmdLineConvertOutputer : public TLogConvertOutputer {
public:
    explicit TCmdLineConvertOutputer(const QString& logFile);
    void HandleStart(TConvertStatus& status) override;
    void HandleProgress(TConvertStatus& status) override;
    void HandleFinish(TConvertStatus& status) override;

private:
    void PrintProgress(const TConvertStatus& status, bool last);
    bool FTerminal;
    QElapsedTimer FLastPrint;
};
