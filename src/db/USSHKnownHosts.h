#pragma once

#include <libssh/libssh.h>

#include <QString>

// How a server's public key is shown to a person deciding whether to trust it.
class TSSHHostKey {
public:
    // OpenSSH's form: "SHA256:" + unpadded base64 of the key's SHA-256 hash.
    static QString Fingerprint(ssh_key key);
    // The key length as ssh-keygen -l reports it (ED25519: 256). 0 when it cannot be told.
    static int Bits(ssh_key key);
};

// The outcome of looking a server's key up in the known-hosts file.
struct TSSHHostKeyCheck {
    enum class TStatus {
        Known,    // a stored key of this host and port equals the received one
        Unknown,  // nothing is stored for this host and port
        Changed,  // keys are stored for this host and port, none of them the received one
    };
    TStatus Status = TStatus::Unknown;
    // With Changed: the fingerprint of the first stored key, for the error message.
    QString KnownFingerprint;
};

// The user's accepted SSH server keys, kept in a file in OpenSSH's known_hosts format so
// that ssh-keygen -F/-R work on it. Entries are keyed by host and port: "host" for port 22,
// "[host]:port" otherwise. Only plain host names are matched; hashed names, wildcard
// patterns and marker lines (@cert-authority, @revoked) are left in the file but ignored.
class TSSHKnownHosts {
public:
    explicit TSSHKnownHosts(QString filePath);

    const QString& FilePath() const noexcept { return FFilePath; }

    static QString EntryName(const QString& host, int port);

    // Reads the file on every call (another logon may have added a key meanwhile); a missing
    // file means nothing is known. Throws Exception when the file exists but cannot be read.
    TSSHHostKeyCheck Check(const QString& host, int port, ssh_key key) const;

    // Appends an entry for host and port with the key; the file is replaced in one step.
    // Throws Exception naming the file on failure.
    void Add(const QString& host, int port, ssh_key key);

private:
    QString FFilePath;
};
