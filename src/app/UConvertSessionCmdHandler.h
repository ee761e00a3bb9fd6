#pragma once

#include <QString>

struct TSessionSummary;

class TConvertSessionObjectFactory;

// Runs one session file from the command line, logging to the command line's log file.
class TConvertSessionCmdHandler {
public:
    explicit TConvertSessionCmdHandler(TConvertSessionObjectFactory& factory) : FFactory(factory) {}
    // Runs the session and fills summary as far as the run gets: its kind, each item, and
    // how it ended (a file the run refuses is bad input). Errors that end the session pass
    // to the caller. progress: keep a live progress line on standard error.
    void RunSession(const QString& sessionFile, const QString& logFile, bool progress, TSessionSummary& summary);

private:
    TConvertSessionObjectFactory& FFactory;
};
