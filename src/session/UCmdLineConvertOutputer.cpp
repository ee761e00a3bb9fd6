#include "session/UCmdLineConvertOutputer.h"

#include "engine/UConvertStatus.h"

#include <cstdio>
#include <unistd.h>

TCmdLineConvertOutputer::TCmdLineConvertOutputer(const QString& logFile)
    : TLogConvertOutputer(logFile), FTerminal(isatty(STDERR_FILENO)) {}

void TCmdLineConvertOutputer::HandleStart(TConvertStatus& status) {
    TLogConvertOutputer::HandleStart(status);
    FLastPrint.start();
}

void TCmdLineConvertOutputer::HandleProgress(TConvertStatus& status) {
    // Redrawing a few times a second is enough for a person and costs nothing per row.
    if (FTerminal && (!FLastPrint.isValid() || FLastPrint.elapsed() >= 250)) {
        PrintProgress(status, false);
        FLastPrint.restart();
    }
}

void TCmdLineConvertOutputer::HandleFinish(TConvertStatus& status) {
    if (FTerminal) PrintProgress(status, true);
    TLogConvertOutputer::HandleFinish(status);
}

void TCmdLineConvertOutputer::PrintProgress(const TConvertStatus& status, bool last) {
    const double seconds = std::max<double>(status.Elapsed(), 1) / 1000.0;
    const QByteArray line = QStringLiteral("\r%1 of %2 rows, %3 rows/s, %4 errors")
                                .arg(status.ConvertedRows)
                                .arg(status.TotalRows)
                                .arg(qint64(double(status.ConvertedRows) / seconds))
                                .arg(status.ErrorCount)
                                .toLocal8Bit();
    std::fputs(line.constData(), stderr);
    if (last) std::fputs("\n", stderr);
    std::fflush(stderr);
}
