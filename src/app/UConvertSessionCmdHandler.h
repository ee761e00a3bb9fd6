#pragma once

#include <QString>

class TConvertSessionObjectFactory;

// Runs one session file from the command line, logging to the command line's log file.
class TConvertSessionCmdHandler {
public:
    explicit TConvertSessionCmdHandler(TConvertSessionObjectFactory& factory) : FFactory(factory) {}
    // True when the run completed and every item succeeded.
    bool RunSession(const QString& sessionFile, const QString& logFile);

private:
    TConvertSessionObjectFactory& FFactory;
};
