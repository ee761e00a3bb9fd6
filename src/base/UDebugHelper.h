#pragma once

#include <QString>

class TMemoryLogAppender;

// The in-memory debug log: every message of the "Global" logger, capped at 524288
// characters. Installed before anything else runs; lives as long as the process.
class TDebugHelper {
public:
    static QString GetLogText();
    static void ClearLog();
    static TMemoryLogAppender& DebugLog();
};
