#pragma once

#include <QString>

// Answers for an SSH server whose host key is not yet known: the logon window lets the user
// trust the key for this connection only, trust it for good, or refuse it.
class TSSHHostKeyDecider {
public:
    enum class TDecision { Refuse, Once, Always };

    virtual ~TSSHHostKeyDecider() = default;
    // entryName is the server as the known-hosts file names it ("host" or "[host]:port");
    // question is the text to show, fingerprint and key length included.
    virtual TDecision DecideHostKey(const QString& entryName, const QString& fingerprint, int bits,
                                    const QString& question) = 0;
};
