#pragma once

#include <libssh/libssh.h>

#include <memory>
#include <utility>

// Owners for the handles the SSH tunnel uses, so that every exit path releases them.

struct TSSHSessionDeleter {
    void operator()(ssh_session session) const noexcept {
        // A polite goodbye when the transport still stands; ssh_free alone just drops it.
        if (ssh_is_connected(session)) ssh_disconnect(session);
        ssh_free(session);
    }
};
using TSSHSessionPtr = std::unique_ptr<std::remove_pointer_t<ssh_session>, TSSHSessionDeleter>;

// A channel must be freed before the session it belongs to.
struct TSSHChannelDeleter {
    void operator()(ssh_channel channel) const noexcept { ssh_channel_free(channel); }
};
using TSSHChannelPtr = std::unique_ptr<std::remove_pointer_t<ssh_channel>, TSSHChannelDeleter>;

struct TSSHKeyDeleter {
    void operator()(ssh_key key) const noexcept { ssh_key_free(key); }
};
using TSSHKeyPtr = std::unique_ptr<std::remove_pointer_t<ssh_key>, TSSHKeyDeleter>;

struct TSSHCharDeleter {
    void operator()(char* text) const noexcept { ssh_string_free_char(text); }
};
using TSSHCharPtr = std::unique_ptr<char, TSSHCharDeleter>;

// An event loop that holds one session; the session is taken out again before the loop is
// freed, so the session can still be disconnected afterwards.
class TSSHEvent {
public:
    explicit TSSHEvent(ssh_session session);
    ~TSSHEvent();
    TSSHEvent(const TSSHEvent&) = delete;
    TSSHEvent& operator=(const TSSHEvent&) = delete;

    // Reads and handles whatever the server has sent; false when the session is broken.
    bool Process();

private:
    ssh_event FEvent = nullptr;
    ssh_session FSession;
};

// A POSIX file descriptor (socket or pipe end), closed on destruction.
class TFileDescriptor {
public:
    TFileDescriptor() = default;
    explicit TFileDescriptor(int fd) noexcept : FFd(fd) {}
    ~TFileDescriptor() { Reset(); }
    TFileDescriptor(TFileDescriptor&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    TFileDescriptor& operator=(TFileDescriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            FFd = std::exchange(other.FFd, -1);
        }
        return *this;
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const noexcept { return FFd; }
    bool Valid() const noexcept { return FFd >= 0; }
    void Reset() noexcept;

private:
    int FFd = -1;
};
