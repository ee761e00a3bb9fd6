#pragma once

#include "base/ULogger.h"

#include <QString>

// The process-wide loggers by name ("Global" and "cmdline"). Loggers live until the process
// ends, so a message logged late during shutdown never reaches a destroyed logger.
class TLog {
public:
    // The logger of that name (matched without regard to case), created on first use.
    static TLogger& GetLogger(const QString& name = QStringLiteral("Global"));
};
