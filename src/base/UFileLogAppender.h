#pragma once

#include "base/ULogAppender.h"
#include "platform/UException.h"

// A file operation failed; ErrorCode is the system's error number (errno).
class EInOutError : public Exception {
public:
    EInOutError(QString message, int errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
    int ErrorCode;
};

// Appends every message as one line to a text file; silent when the file name is empty.
class TFileLogAppender : public TLogAppender {
public:
    explicit TFileLogAppender(QString fileName, TLogLevel level = TLogLevel::Debug);
    const QString& FileName() const { return FFileName; }
    void Append(const QString& text) override;

private:
    QString FFileName;
};

// Appends "[yyyy-mm-dd hh:mm:ss:zzz] " + text as one line to the file (created when
// missing), UTF-8. The file is opened and closed for every line, and one process-wide lock
// keeps lines from interleaving. Does nothing for an empty file name; throws EInOutError.
void AppendLogLine(const QString& fileName, const QString& text);
