#include "db/USSHTunnelPump.h"

#include "base/ULog.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ChunkSize = 32 * 1024;
// Poll timeout while nothing moves; every event that matters also wakes the poll, so this
// only bounds how late an unforeseen libssh-internal state is noticed.
constexpr int IdlePollMs = 100;

bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

// One local connection and its channel through the SSH server.
class TForward {
public:
    TForward(TFileDescriptor local, TSSHChannelPtr channel, int sourcePort)
        : FLocal(std::move(local)), FChannel(std::move(channel)), FSourcePort(sourcePort) {}

    // Does what can be done now without blocking. Returns false when the forward is over
    // (both directions finished, or either side failed). progressed tells whether any byte
    // or state moved, so the caller polls again at once instead of waiting.
    bool Step(const QByteArray& destHost, int destPort, bool& progressed);

    // What to wait for on the local socket; -1 when nothing (poll ignores negative fds,
    // and a hung-up socket would otherwise wake the poll endlessly).
    pollfd PollEntry() const {
        short events = 0;
        if (FOpen && FToChannel.isEmpty() && !FLocalEof) events |= POLLIN;
        if (!FToLocal.isEmpty()) events |= POLLOUT;
        return pollfd{events ? FLocal.Get() : -1, events, 0};
    }

private:
    TFileDescriptor FLocal;
    TSSHChannelPtr FChannel;
    int FSourcePort;
    bool FOpen = false;
    QByteArray FToChannel, FToLocal;
    bool FLocalEof = false, FEofSent = false, FRemoteEof = false, FLocalShut = false;
};

bool TForward::Step(const QByteArray& destHost, int destPort, bool& progressed) {
    ssh_channel channel = FChannel.get();
    if (!FOpen) {
        const int rc = ssh_channel_open_forward(channel, destHost.constData(), destPort, "127.0.0.1", FSourcePort);
        if (rc == SSH_AGAIN) return true;
        if (rc != SSH_OK) {
            // The database client only sees its connection closed; say why for the debug log.
            TLog::GetLogger().Debug(QStringLiteral("SSH tunnel: the server did not open a channel to %1:%2: %3")
                                        .arg(QString::fromUtf8(destHost))
                                        .arg(destPort)
                                        .arg(QString::fromUtf8(ssh_get_error(ssh_channel_get_session(channel)))));
            return false;
        }
        FOpen = true;
        progressed = true;
    }
    char buffer[ChunkSize];

    // Local client -> server. A new read only once the previous one is fully written, so a
    // slow server holds the client back instead of filling memory.
    if (FToChannel.isEmpty() && !FLocalEof) {
        const ssize_t n = ::recv(FLocal.Get(), buffer, sizeof buffer, 0);
        if (n > 0) {
            FToChannel.append(buffer, n);
            progressed = true;
        } else if (n == 0) {
            FLocalEof = true;
            progressed = true;
        } else if (!WouldBlock()) {
            return false;
        }
    }
    if (!FToChannel.isEmpty()) {
        // Writing no more than the window never makes libssh wait for a window adjust.
        const uint32_t window = ssh_channel_window_size(channel);
        if (window > 0) {
            const int n = ssh_channel_write(channel, FToChannel.constData(),
                                            uint32_t(std::min<qsizetype>(FToChannel.size(), qsizetype(window))));
            if (n == SSH_ERROR) return false;
            if (n > 0) {
                FToChannel.remove(0, n);
                progressed = true;
            }
        }
    }
    if (FLocalEof && FToChannel.isEmpty() && !FEofSent) {
        if (ssh_channel_send_eof(channel) == SSH_ERROR) return false;
        FEofSent = true;
    }

    // Server -> local client, with the same back-pressure: unread data stays in libssh,
    // whose window then stops the server.
    if (FToLocal.isEmpty() && !FRemoteEof) {
        const int n = ssh_channel_read_nonblocking(channel, buffer, sizeof buffer, 0);
        if (n > 0) {
            FToLocal.append(buffer, n);
            progressed = true;
        } else if (n == SSH_EOF || ssh_channel_is_eof(channel) || ssh_channel_is_closed(channel)) {
            FRemoteEof = true;
            progressed = true;
        } else if (n == SSH_ERROR) {
            return false;
        }
    }
    if (!FToLocal.isEmpty()) {
        const ssize_t n = ::send(FLocal.Get(), FToLocal.constData(), size_t(FToLocal.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            FToLocal.remove(0, n);
            progressed = true;
        } else if (n < 0 && !WouldBlock()) {
            return false;
        }
    }
    if (FRemoteEof && FToLocal.isEmpty() && !FLocalShut) {
        ::shutdown(FLocal.Get(), SHUT_WR);
        FLocalShut = true;
    }
    if (FLocalShut && (FEofSent || ssh_channel_is_closed(channel))) return false;
    return true;
}

}  // namespace

TSSHTunnelPump::TSSHTunnelPump(ssh_session session, TFileDescriptor listener, QByteArray destHost, int destPort)
    : FSession(session), FListener(std::move(listener)), FDestHost(std::move(destHost)), FDestPort(destPort) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    FWakeRead = TFileDescriptor(fds[0]);
    FWakeWrite = TFileDescriptor(fds[1]);
    FThread = std::thread(&TSSHTunnelPump::Run, this);
}

TSSHTunnelPump::~TSSHTunnelPump() {
    FStop.store(true, std::memory_order_release);
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(FWakeWrite.Get(), &wake, 1);
    FThread.join();
}

void TSSHTunnelPump::Run() noexcept {
    try {
        Pump();
    } catch (...) {
        // Out of memory or a failing libssh allocation: the tunnel is dead, which Alive
        // reports; there is nobody on this thread to report more to.
    }
    FListener.Reset();
    FAlive.store(false, std::memory_order_release);
    // The owner disconnects the session after the thread has ended; a blocking session
    // lets the goodbye message actually leave.
    ssh_set_blocking(FSession, 1);
}

void TSSHTunnelPump::Pump() {
    ssh_set_blocking(FSession, 0);
    TSSHEvent event(FSession);
    std::vector<std::unique_ptr<TForward>> forwards;
    std::vector<pollfd> fds;
    int timeout = 0;
    while (!FStop.load(std::memory_order_acquire)) {
        fds.clear();
        fds.push_back({FWakeRead.Get(), POLLIN, 0});
        fds.push_back({FListener.Get(), POLLIN, 0});
        short sshEvents = POLLIN;
        if (ssh_get_poll_flags(FSession) & SSH_WRITE_PENDING) sshEvents |= POLLOUT;
        fds.push_back({ssh_get_fd(FSession), sshEvents, 0});
        for (const auto& forward : forwards) fds.push_back(forward->PollEntry());
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;
        if (FStop.load(std::memory_order_acquire)) break;

        // Incoming packets first, so channel data, window adjusts and open confirmations
        // are ready for the forwards below.
        if (!event.Process()) break;

        if (fds[1].revents & POLLIN) {
            for (;;) {
                sockaddr_in peer{};
                socklen_t length = sizeof peer;
                TFileDescriptor local(::accept4(FListener.Get(), reinterpret_cast<sockaddr*>(&peer), &length,
                                                SOCK_NONBLOCK | SOCK_CLOEXEC));
                if (!local.Valid()) break;
                TSSHChannelPtr channel(ssh_channel_new(FSession));
                if (!channel) continue;  // closing the local socket tells the client
                forwards.push_back(std::make_unique<TForward>(std::move(local), std::move(channel), int(ntohs(peer.sin_port))));
            }
        }

        bool progressed = false;
        std::erase_if(forwards, [&](const std::unique_ptr<TForward>& forward) {
            return !forward->Step(FDestHost, FDestPort, progressed);
        });
        timeout = progressed ? 0 : IdlePollMs;
    }
    // Channels go before the session is touched by anyone else.
    forwards.clear();
}
