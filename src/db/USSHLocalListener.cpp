/*
 * Opens the loopback listening socket of an SSH tunnel. Listen walks upward from the requested
 * port, and TryListen makes one attempt per port. A failed bind or listen returns an invalid
 * descriptor so the walk moves on to the next port. Only a failure to create the socket aborts at
 * once.
 */
#include "db/USSHLocalListener.h"

#include "platform/UException.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

TFileDescriptor TryListen(int port) {
    TFileDescriptor fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.Valid())
        throw Exception(QStringLiteral("Can not use SSH tunneling: cannot create a socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    // Lets a reconnect reuse a port whose earlier connections linger in TIME_WAIT; Linux
    // still refuses the bind while any socket listens on the port.
    const int on = 1;
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed bind, such as a port already in use, returns an empty descriptor, and the caller
    // then tries the next port.
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    if (::listen(fd.Get(), SOMAXCONN) != 0) return {};
    return fd;
}

}  // namespace

TFileDescriptor TSSHLocalListener::Listen(int& port) {
    for (int tried = 0; tried < PortTries; ++tried, ++port) {
        // Stops early once the walk leaves the TCP port range. Starting at 65530, ports 65530 to
        // 65535 are tried, then 65536 ends the loop and the exception is thrown.
        if (port < 1 || port > 65535) break;
        if (TFileDescriptor fd = TryListen(port); fd.Valid()) return fd;
    }
    throw Exception(QStringLiteral("Can not use SSH tunneling: bing listen port error."));
}
