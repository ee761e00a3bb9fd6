#pragma once

#include "db/USSHHandles.h"

// Finds the local port of a tunnel: a listening TCP socket on 127.0.0.1 only, so the
// forwarded database is never reachable from other machines.
class TSSHLocalListener {
public:
    static constexpr int PortTries = 20;

    // Tries to listen on port, port + 1, ... for PortTries ports; port is left at the one
    // that listens. A port counts as taken when binding it fails (someone listens there).
    // When all are taken, port is left after the last one tried and Exception
    // "Can not use SSH tunneling: bing listen port error." is thrown. The socket is
    // non-blocking and closed on exec.
    static TFileDescriptor Listen(int& port);
};
