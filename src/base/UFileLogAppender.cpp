/*
 * Writes log lines to a file. The appender passes each message to AppendLogLine, which adds a
 * timestamp, encodes the line as UTF-8 with the platform line break, and appends it under one
 * process-wide lock. Open, write and close failures become EInOutError with the system's error
 * text.
 */
#include "base/UFileLogAppender.h"

#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
std::mutex& AppendLock() {
    static std::mutex lock;
    return lock;
}

#ifdef Q_OS_WIN
constexpr const char* kLineBreak = "\r\n";
#else
constexpr const char* kLineBreak = "\n";
#endif

[[noreturn]] void Fail(const QString& action, const QString& fileName, int code) {
    throw EInOutError(QStringLiteral("Cannot %1 log file \"%2\": %3")
                          .arg(action, fileName, QString::fromLocal8Bit(std::strerror(code))),
                      code);
}
}  // namespace

TFileLogAppender::TFileLogAppender(QString fileName, TLogLevel level) : FFileName(std::move(fileName)) {
    Level = level;
}

void TFileLogAppender::Append(const QString& text) { AppendLogLine(FFileName, text); }

void AppendLogLine(const QString& fileName, const QString& text) {
    if (fileName.isEmpty()) return;
    const QByteArray line = (u'[' + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz")) +
                             QStringLiteral("] ") + text)
                                .toUtf8() +
                            kLineBreak;
    // The lock is taken only after the line is built, so formatting runs outside it; the lock
    // covers everything from open to close.
    std::lock_guard guard(AppendLock());
    const QByteArray path = QFile::encodeName(fileName);
    std::FILE* file = std::fopen(path.constData(), "ab");
    if (!file) Fail(QStringLiteral("open"), fileName, errno);
    const size_t written = std::fwrite(line.constData(), 1, size_t(line.size()), file);
    // errno is saved before fclose, which may overwrite it; a write error is reported in
    // preference to a close error.
    const int writeError = written == size_t(line.size()) ? 0 : errno;
    if (std::fclose(file) != 0 && writeError == 0) Fail(QStringLiteral("close"), fileName, errno);
    if (writeError != 0) Fail(QStringLiteral("write"), fileName, writeError);
}
