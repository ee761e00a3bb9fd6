#pragma once

#include <QString>

// SIGTERM and SIGINT as a request to stop: while an object of this class lives, the first of
// them only sets a flag, which a run reads between records to stop as the Stop button does
// (the current batch finished, the counts logged). A second one ends the process at once.
// The previous handlers come back when the (outermost) object goes.
class TStopSignals {
public:
    TStopSignals();
    ~TStopSignals();
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

    // A stop was asked for since start-up (or the last Reset); stays set after the object goes.
    static bool Requested();
    // "SIGTERM" or "SIGINT", empty when none arrived.
    static QString SignalName();
    static void Reset();
};
