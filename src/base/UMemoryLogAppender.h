#pragma once

#include "base/ULogAppender.h"

#include <QStringList>

// Keeps the messages in memory, each line stamped "yyyy-mm-dd hh:mm:ss:zzz" + tab.
// With MaxLength set, the text is cut on every 1001st append to "......" followed by its
// last MaxLength - 6 characters, so it may exceed the cap between checks.
class TMemoryLogAppender : public TLogAppender {
public:
    explicit TMemoryLogAppender(int maxLength = 0, TLogLevel level = TLogLevel::Debug);

    void Append(const QString& text) override;
    // All lines joined with CRLF.
    QString GetText() const;
    void Clear();
    int MaxLength() const { return FMaxLength; }

private:
    int FAppendCount = 0;
    QStringList FLines;
    int FMaxLength;
};
