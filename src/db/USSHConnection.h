#pragma once

#include "db/USSHHandles.h"

#include <QString>
#include <memory>

class TMessagePrompt;
class TSSHHostKeyDecider;
class TSSHTunnelPump;

// An SSH tunnel: a port on 127.0.0.1 whose connections are forwarded through an SSH server
// to DestHost:DestPort, so a database behind that server can be reached.
//
// Connect logs on to Host:Port as UserName with Password, checks the server's host key
// against the user's known hosts (the file "known_hosts" in the data folder, keyed by host
// and port), then listens on the first free port from LocalPort upwards and starts a thread
// that serves any number of local connections. After Connect, LocalPort holds the port to
// connect to; it is not reset, so the next Connect searches on from there.
//
// Host keys: a known key is accepted silently; a key different from the stored one is
// always refused. An unknown key goes to HostKeyDecider when one is set (refuse, accept for
// this connection only, or accept and store), else to HostKeyPrompt, and is stored when
// accepted; with CommandLineMode set, or with neither, nobody can answer, so it is refused
// and the refusal is logged to the "cmdline" logger with the key's fingerprint.
//
// Settings are read by Connect on the caller's thread; change them only while disconnected.
// All libssh calls of the session happen on the caller's thread during Connect and on the
// tunnel's own thread afterwards, never on both at once. Not copyable; destruction
// disconnects. The password is never logged.
class TSSHConnection {
public:
    static constexpr int FirstLocalPort = 4217;

    QString Host;
    int Port = 22;
    QString UserName;
    QString AuthKind = QStringLiteral("Password");  // the only kind supported
    QString Password;
    int LocalPort = FirstLocalPort;
    int DestPort = 0;
    // Where the SSH server forwards to, as seen from the SSH server; empty means Host.
    QString DestHost;

    // Asked about unknown host keys; not owned, may be null.
    TMessagePrompt* HostKeyPrompt = nullptr;
    // Asked instead of HostKeyPrompt when set; not owned, may be null.
    TSSHHostKeyDecider* HostKeyDecider = nullptr;
    // Set when nobody can answer a prompt (windowless runs): unknown host keys are refused.
    bool CommandLineMode = false;

    // Fixes the known-hosts file to the data folder. Throws Exception
    // "Cannot create \"<folder>\"" when the data folder cannot be created.
    TSSHConnection();
    // Uses the given known-hosts file instead of the data folder's.
    explicit TSSHConnection(QString knownHostsFile);
    ~TSSHConnection();
    TSSHConnection(const TSSHConnection&) = delete;
    TSSHConnection& operator=(const TSSHConnection&) = delete;

    // Disconnects first when connected. Throws Exception with a message naming what failed:
    // the SSH connect, the host key, the authentication, or
    // "Can not use SSH tunneling: bing listen port error." when no local port is free.
    // On failure nothing stays open.
    void Connect();
    // Stops the tunnel's thread, closes every forwarded connection, then the SSH session.
    void Disconnect();
    // True between a successful Connect and Disconnect while the SSH session still stands.
    bool Connected() const;

    const QString& KnownHostsFile() const noexcept { return FKnownHostsFile; }

    // What the user is asked about an unknown host key.
    static QString HostKeyQuestion(const QString& fingerprint, int bits);

private:
    QString EffectiveDestHost() const { return DestHost.isEmpty() ? Host : DestHost; }
    TSSHSessionPtr OpenSession() const;
    void VerifyHostKey(ssh_session session) const;
    void Authenticate(ssh_session session) const;

    QString FKnownHostsFile;
    TSSHSessionPtr FSession;
    // Declared after the session: destroyed first, as it uses the session.
    std::unique_ptr<TSSHTunnelPump> FPump;
};
