#pragma once

#include <QString>
#include <cstdint>

enum class TLogLevel : std::uint8_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

// "[debug]\t", "[info]\t", "[warn]\t", "[error]\t", "[fatal]\t".
QString LogLevelTag(TLogLevel level);

// Receives the tagged messages of a logger whose level is at least Level.
class TLogAppender {
public:
    virtual ~TLogAppender() = default;
    TLogLevel Level = TLogLevel::Debug;
    virtual void Append(const QString& text) = 0;
};
