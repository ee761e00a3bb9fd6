#pragma once

#include <QString>

class TMessagePrompt;
class TMemoryLogAppender;

// The error memory log of the window mode: error-level messages of the "Global" logger,
// capped at 1024 characters, shown with the next error report.
class TExceptionStat {
public:
    static void InstallErrorLog();
    static void FreeErrorLog();
    static bool HasErrorLog();
    static void ClearErrorLog();
    static QString ErrorLogText();
    // When the error log holds something: shows message and the log, then clears it.
    static void ReportErrorLog(const QString& message, TMessagePrompt& prompt);
};
