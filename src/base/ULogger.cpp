/*
 * Manages a logger's appender list under its recursive lock and hands each message to every
 * appender whose level the message reaches.
 */
#include "base/ULogger.h"

#include <algorithm>

void TLogger::AddAppender(TLogAppender* appender) {
    std::lock_guard guard(FLock);
    // Adding the same appender twice is ignored, so it never receives a message twice.
    if (std::find(FAppenders.begin(), FAppenders.end(), appender) == FAppenders.end()) FAppenders.push_back(appender);
}

void TLogger::RemoveAppender(TLogAppender* appender) {
    std::lock_guard guard(FLock);
    std::erase(FAppenders, appender);
}

void TLogger::Log(TLogLevel level, const QString& message) {
    std::lock_guard guard(FLock);
    for (TLogAppender* appender : FAppenders)
        if (static_cast<std::uint8_t>(level) >= static_cast<std::uint8_t>(appender->Level))
            appender->Append(LogLevelTag(level) + message);
}
