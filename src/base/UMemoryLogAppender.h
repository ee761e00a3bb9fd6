#pragma once

#include "base/ULogAppender.h"

#include <QStringList>
#include <mutex>

// Keeps the messages in memory, each line stamped "yyyy-mm-dd hh:mm:ss:zzz" + tab.
// With MaxLength set, the text is cut on every 1001st append to "......" followed by its
// last MaxLength - 6 characters, so it may exceed the cap between checks.
// Safe to use from several threads: the window reads the text while a worker or the tunnel
// thread logs, and one appender may serve several loggers, so it keeps a lock of its own.
class TMemoryLogAppender : public TLogAppender {
public:
    explicit TMemoryLogAppender(int maxLength = 0, TLogLevel level = TLogLevel::Debug);

    void Append(const QString& text) override;
    // All lines joined with CRLF.
    QString GetText() const;
    void Clear();
    int MaxLength() const { return FMaxLength; }

private:
    QString JoinedText() const;

    mutable std::mutex FLock;
    int FAppendCount = 0;
    QStringList FLines;
    int FMaxLength;
};
