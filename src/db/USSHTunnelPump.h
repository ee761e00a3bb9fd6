#pragma once

#include "db/USSHHandles.h"

#include <QByteArray>
#include <atomic>
#include <thread>

// Moves bytes between local TCP connections and an authenticated SSH session on a thread of
// its own, so that a blocking database call on the caller's thread never stalls the tunnel.
//
// Every local connection accepted on the listening socket gets a direct-tcpip channel to
// DestHost:DestPort; bytes are copied both ways (with back-pressure, never buffering more
// than one read per direction) until both sides have finished. Any number of local
// connections may be open at once.
//
// libssh sessions are not thread-safe: from construction until destruction the pump is the
// only user of the session, which it switches to non-blocking mode. The destructor stops the
// thread, closes every channel and local connection, and hands the session back unused.
class TSSHTunnelPump {
public:
    TSSHTunnelPump(ssh_session session, TFileDescriptor listener, QByteArray destHost, int destPort);
    ~TSSHTunnelPump();
    TSSHTunnelPump(const TSSHTunnelPump&) = delete;
    TSSHTunnelPump& operator=(const TSSHTunnelPump&) = delete;

    // False once the SSH session has broken; the listening socket is closed then, so new
    // local connections are refused instead of hanging.
    bool Alive() const noexcept { return FAlive.load(std::memory_order_acquire); }

private:
    void Run() noexcept;
    void Pump();

    // Set before the thread starts and read only by it afterwards.
    ssh_session FSession;
    TFileDescriptor FListener;
    QByteArray FDestHost;
    int FDestPort;
    // The wake-up pipe: the destructor writes to it to end the thread's poll at once.
    TFileDescriptor FWakeRead, FWakeWrite;

    std::atomic<bool> FStop{false};
    std::atomic<bool> FAlive{true};
    std::thread FThread;
};
