#pragma once

#include "base/ULogAppender.h"

#include <mutex>
#include <vector>

// A named logger: an ordered list of appenders it does not own. An appender must be
// removed before it is destroyed.
class TLogger {
public:
    void AddAppender(TLogAppender* appender);
    void RemoveAppender(TLogAppender* appender);

    // Hands tag + message to every appender whose Level is at most level, in list order.
    void Log(TLogLevel level, const QString& message);
    void Debug(const QString& message) { Log(TLogLevel::Debug, message); }
    void Info(const QString& message) { Log(TLogLevel::Info, message); }
    void Warn(const QString& message) { Log(TLogLevel::Warn, message); }
    void Error(const QString& message) { Log(TLogLevel::Error, message); }
    void Fatal(const QString& message) { Log(TLogLevel::Fatal, message); }

private:
    std::recursive_mutex FLock;  // a tunnel or version-check thread may log too
    std::vector<TLogAppender*> FAppenders;
};
