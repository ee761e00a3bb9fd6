#pragma once

#include <QString>
#include <functional>

// SIGTERM and SIGINT as a request to stop: while an object of this class lives, the first of
// them sets a flag, which a run reads between records to stop as the Stop button does (the
// current batch finished, the counts logged), and calls the stop action of the innermost
// TActions on a thread of its own, so that a run waiting in a call (a lock, a long count) can
// be cancelled. A second one ends the process: when a forced-end action is in place it runs
// first (on that thread, to write the counts so far; after a few seconds the process ends
// anyway), else the process ends at once. The previous handlers come back when the
// (outermost) object goes.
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

    // What a signal does beyond the flag, while the object lives: onStop after the first
    // signal (at once when one came already), onForcedEnd after the second, both on the
    // signals' own thread, never at the same time as each other. They must not wait for the
    // thread that made this object. Objects nest: the innermost one's actions are used.
    class TActions {
    public:
        TActions(std::function<void()> onStop, std::function<void()> onForcedEnd);
        ~TActions();
        TActions(const TActions&) = delete;
        TActions& operator=(const TActions&) = delete;

    private:
        TActions* FOuter;
        std::function<void()> FOnStop;
        std::function<void()> FOnForcedEnd;
        bool FStopDone = false;
        friend class TStopSignals;
    };

    // Seconds a forced-end action may take before the process ends without it.
    static constexpr unsigned kForcedEndSeconds = 5;

private:
    // The signals' own thread: runs the actions the handler asks for.
    static void Watch();
    static void RunStopAction();
};
