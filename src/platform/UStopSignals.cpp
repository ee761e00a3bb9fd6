#include "platform/UStopSignals.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t gSignal = 0;
// Objects may nest (a workspace around its sessions): the outermost installs and restores.
int gDepth = 0;
struct sigaction gOldTerm, gOldInt;

extern "C" void OnStopSignal(int signo) {
    if (gSignal != 0) {
        // Only async-signal-safe calls here.
        static const char kText[] = "Second stop signal: ending at once.\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kText, sizeof(kText) - 1);
        ::_exit(128 + signo);
    }
    gSignal = signo;
}
}  // namespace

TStopSignals::TStopSignals() {
    if (gDepth++ > 0) return;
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
}

bool TStopSignals::Requested() { return gSignal != 0; }

QString TStopSignals::SignalName() {
    switch (gSignal) {
        case SIGTERM: return QStringLiteral("SIGTERM");
        case SIGINT: return QStringLiteral("SIGINT");
        case 0: return {};
        default: return QStringLiteral("signal %1").arg(int(gSignal));
    }
}

void TStopSignals::Reset() { gSignal = 0; }
