#include "base/UDebugHelper.h"

#include "base/ULog.h"
#include "base/UMemoryLogAppender.h"

TMemoryLogAppender& TDebugHelper::DebugLog() {
    // Never destroyed, like the loggers, so late messages at exit stay safe.
    static TMemoryLogAppender* log = [] {
        auto* appender = new TMemoryLogAppender(524288, TLogLevel::Debug);
        TLog::GetLogger().AddAppender(appender);
        return appender;
    }();
    return *log;
}

QString TDebugHelper::GetLogText() { return DebugLog().GetText(); }

void TDebugHelper::ClearLog() { DebugLog().Clear(); }

namespace {
// Installed while the program loads, before the application object exists.
const bool kDebugLogInstalled = (TDebugHelper::DebugLog(), true);
}  // namespace
