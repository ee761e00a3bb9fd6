/*
 * Keeps one optional in-memory appender that collects error-level messages of the global logger,
 * so the window mode can add them to the next error it shows. InstallErrorLog must run before
 * anything is collected. ReportErrorLog shows the text and then clears it, and FreeErrorLog
 * detaches the appender before destroying it.
 */
#include "app/UExceptionStat.h"

#include "base/ULog.h"
#include "base/UMemoryLogAppender.h"
#include "platform/UMessagePrompt.h"

#include <memory>

namespace {
std::unique_ptr<TMemoryLogAppender>& ErrorLog() {
    static std::unique_ptr<TMemoryLogAppender> log;
    return log;
}
}  // namespace

void TExceptionStat::InstallErrorLog() {
    if (ErrorLog()) return;
    ErrorLog() = std::make_unique<TMemoryLogAppender>(1024, TLogLevel::Error);
    TLog::GetLogger().AddAppender(ErrorLog().get());
}

void TExceptionStat::FreeErrorLog() {
    if (!ErrorLog()) return;
    // Removed from the logger before the reset, since the logger keeps a raw pointer and would
    // otherwise call a destroyed appender.
    TLog::GetLogger().RemoveAppender(ErrorLog().get());
    ErrorLog().reset();
}

bool TExceptionStat::HasErrorLog() { return ErrorLog() && !ErrorLog()->GetText().isEmpty(); }

void TExceptionStat::ClearErrorLog() {
    if (ErrorLog()) ErrorLog()->Clear();
}

QString TExceptionStat::ErrorLogText() { return ErrorLog() ? ErrorLog()->GetText() : QString(); }

void TExceptionStat::ReportErrorLog(const QString& message, TMessagePrompt& prompt) {
    if (!HasErrorLog()) return;
    prompt.ShowError(message + QStringLiteral("\n\n") + ErrorLogText());
    ClearErrorLog();
}
