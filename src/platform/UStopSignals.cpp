#include "platform/UStopSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {
// Lock-free atomics: safe in a signal handler, and read by the other threads without a race.
using TFlag = std::atomic<int>;
static_assert(TFlag::is_always_lock_free);
TFlag gSignal{0};
// The signal that asked for the forced end, once a second one came.
TFlag gForced{0};
// The handler hands the signals to the watching thread through this pipe: a handler may only
// set flags and write, while stopping a run means cancelling statements and writing logs.
TFlag gWatching{0};
// The innermost actions have a forced-end action: without one a second signal ends at once.
TFlag gHasForcedEnd{0};
int gPipe[2] = {-1, -1};
// Objects may nest (a workspace around its sessions): the outermost installs and restores.
int gDepth = 0;
struct sigaction gOldTerm, gOldInt;
std::thread* gWatcher = nullptr;
// Held while an action runs and while the actions change, so that an action never runs after
// its owner went.
std::mutex gActionsLock;
TStopSignals::TActions* gActions = nullptr;

constexpr char kStop = 'S';
constexpr char kForcedEnd = 'F';
constexpr char kQuit = 'Q';

void Say(const char* text) {
    // Only async-signal-safe calls here.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

void Tell(char what) {
    if (gPipe[1] >= 0) [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &what, 1);
}

extern "C" void OnForcedEndTimeout(int) {
    Say("Second stop signal: the counts could not be written in time; ending now.\n");
    ::_exit(128 + gForced);
}

extern "C" void OnStopSignal(int signo) {
    const int savedErrno = errno;
    if (gSignal != 0) {
        if (gWatching && gHasForcedEnd && gForced == 0) {
            gForced = signo;
            // Whatever the watching thread meets (a log file on a stalled disk), the process ends.
            struct sigaction alarmAction;
            std::memset(&alarmAction, 0, sizeof(alarmAction));
            alarmAction.sa_handler = OnForcedEndTimeout;
            sigemptyset(&alarmAction.sa_mask);
            sigaction(SIGALRM, &alarmAction, nullptr);
            alarm(TStopSignals::kForcedEndSeconds);
            Tell(kForcedEnd);
            errno = savedErrno;
            return;
        }
        Say("Second stop signal: ending at once.\n");
        ::_exit(128 + signo);
    }
    gSignal = signo;
    if (gWatching) Tell(kStop);
    errno = savedErrno;
}

}  // namespace

TStopSignals::TStopSignals() {
    if (gDepth++ > 0) return;
    gForced = 0;
    if (::pipe2(gPipe, O_CLOEXEC) == 0) {
        // A full pipe must never block the handler; one pending byte per kind is enough.
        ::fcntl(gPipe[1], F_SETFL, ::fcntl(gPipe[1], F_GETFL) | O_NONBLOCK);
        gWatcher = new std::thread(&TStopSignals::Watch);
        gWatching = 1;
    } else {
        gPipe[0] = gPipe[1] = -1;
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the flag is read between records, not by the calls.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &gOldTerm);
    sigaction(SIGINT, &action, &gOldInt);
}

TStopSignals::~TStopSignals() {
    if (--gDepth > 0) return;
    sigaction(SIGTERM, &gOldTerm, nullptr);
    sigaction(SIGINT, &gOldInt, nullptr);
    gWatching = 0;
    if (gWatcher) {
        // Written blocking-free like the handler's bytes; the thread reads until it sees it.
        const char quit = kQuit;
        while (::write(gPipe[1], &quit, 1) < 0 && errno == EINTR) {
        }
        gWatcher->join();
        delete gWatcher;
        gWatcher = nullptr;
    }
    for (int& fd : gPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void TStopSignals::RunStopAction() {
    TStopSignals::TActions* actions = gActions;
    if (!actions || actions->FStopDone || !actions->FOnStop) return;
    actions->FStopDone = true;
    try {
        actions->FOnStop();
    } catch (...) {
        // A stop that could not be passed on still stops the run between records.
    }
}

void TStopSignals::Watch() {
    for (;;) {
        char what = 0;
        const ssize_t n = ::read(gPipe[0], &what, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || what == kQuit) return;
        std::lock_guard lock(gActionsLock);
        if (what == kStop) {
            RunStopAction();
        } else if (what == kForcedEnd) {
            if (gActions && gActions->FOnForcedEnd) {
                try {
                    gActions->FOnForcedEnd();
                } catch (...) {
                }
            }
            Say("Second stop signal: ending at once.\n");
            ::_exit(128 + gForced);
        }
    }
}
bool TStopSignals::Requested() { return gSignal != 0; }

QString TStopSignals::SignalName() {
    switch (gSignal.load()) {
        case SIGTERM: return QStringLiteral("SIGTERM");
        case SIGINT: return QStringLiteral("SIGINT");
        case 0: return {};
        default: return QStringLiteral("signal %1").arg(gSignal.load());
    }
}

void TStopSignals::Reset() { gSignal = 0; }

TStopSignals::TActions::TActions(std::function<void()> onStop, std::function<void()> onForcedEnd)
    : FOnStop(std::move(onStop)), FOnForcedEnd(std::move(onForcedEnd)) {
    std::lock_guard lock(gActionsLock);
    FOuter = gActions;
    gActions = this;
    gHasForcedEnd = FOnForcedEnd ? 1 : 0;
    // A stop that came before the actions were in place is passed on now, on the same thread.
    if (Requested() && gWatching) Tell(kStop);
}

TStopSignals::TActions::~TActions() {
    std::lock_guard lock(gActionsLock);
    if (gActions != this) return;
    gActions = FOuter;
    gHasForcedEnd = gActions && gActions->FOnForcedEnd ? 1 : 0;
}
