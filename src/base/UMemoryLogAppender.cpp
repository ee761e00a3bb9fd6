#include "base/UMemoryLogAppender.h"

#include <QDateTime>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kChecksEvery = 1000;
}  // namespace

TMemoryLogAppender::TMemoryLogAppender(int maxLength, TLogLevel level) : FMaxLength(maxLength) { Level = level; }

void TMemoryLogAppender::Append(const QString& text) {
    // Stamped under the lock, so that the lines of several threads keep the order of their stamps.
    std::lock_guard guard(FLock);
    FLines << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz")) + u'\t' + text;
    if (FMaxLength == 0) return;
    // Measuring the whole text costs; it is done only on every 1001st append.
    if (FAppendCount < kChecksEvery) {
        ++FAppendCount;
        return;
    }
    FAppendCount = 0;
    const QString all = JoinedText();
    if (all.size() > FMaxLength) FLines = (QStringLiteral("......") + all.right(FMaxLength - 6)).split(kCrLf);
}

QString TMemoryLogAppender::JoinedText() const { return FLines.join(kCrLf); }

QString TMemoryLogAppender::GetText() const {
    std::lock_guard guard(FLock);
    return JoinedText();
}

void TMemoryLogAppender::Clear() {
    std::lock_guard guard(FLock);
    FLines.clear();
    FAppendCount = 0;
}
