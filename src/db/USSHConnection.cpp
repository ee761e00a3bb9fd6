/*
 * Builds an SSH tunnel in a fixed order. OpenSession configures and connects a libssh session,
 * then VerifyHostKey checks the server key against the known-hosts file. Authenticate sends the
 * password, and a local listener and a TSSHTunnelPump take over. Until the pump exists, the
 * session lives in a local TSSHSessionPtr, so a throw at any step frees it and leaves FSession and
 * FPump empty. Disconnect releases the pump before the session, because the pump uses the session.
 * An unknown host key is stored only when the answer is Always.
 */
#include "db/USSHConnection.h"

#include "base/ULog.h"
#include "db/USSHHostKeyDecider.h"
#include "db/USSHKnownHosts.h"
#include "db/USSHLocalListener.h"
#include "db/USSHTunnelPump.h"
#include "platform/UException.h"
#include "platform/UMessagePrompt.h"
#include "platform/UUserFolders.h"

namespace {

// Bounds the TCP connect and each blocking exchange with the server during Connect.
constexpr long ConnectTimeoutSeconds = 15;

// Reads libssh's last error for this session; call it while the session still exists, before the
// owning pointer frees it.
QString SessionError(ssh_session session) { return QString::fromUtf8(ssh_get_error(session)); }

}  // namespace

// The path is built before delegating, so if the data folder lookup throws, no object is
// constructed.
TSSHConnection::TSSHConnection() : TSSHConnection(TUserFolders::DataFolder() + QStringLiteral("known_hosts")) {}

TSSHConnection::TSSHConnection(QString knownHostsFile) : FKnownHostsFile(std::move(knownHostsFile)) {}

TSSHConnection::~TSSHConnection() { Disconnect(); }

// FPump exists from a successful Connect until Disconnect; Alive then decides, so a tunnel whose
// session broke reads false while its objects still stand.
bool TSSHConnection::Connected() const { return FPump && FPump->Alive(); }

// A second call does nothing, since both pointers are already empty; Connect and the destructor
// rely on this.
void TSSHConnection::Disconnect() {
    FPump.reset();     // joins the thread; the session is ours again afterwards
    FSession.reset();  // says goodbye to the server
}

void TSSHConnection::Connect() {
    // Settings are checked only after the old tunnel is gone, so a rejected AuthKind also leaves
    // this object disconnected.
    Disconnect();
    if (AuthKind != QStringLiteral("Password"))
        throw Exception(QStringLiteral("Can not use SSH tunneling: unsupported authentication kind \"%1\".").arg(AuthKind));
    // Each step below throws on failure, and the local session is then freed through
    // TSSHSessionDeleter.
    TSSHSessionPtr session = OpenSession();
    VerifyHostKey(session.get());  // before the password is sent anywhere
    Authenticate(session.get());
    // LocalPort is passed as the start of the free-port search.
    TFileDescriptor listener = TSSHLocalListener::Listen(LocalPort);
    // The session moves into FSession only after the pump is built, so if the pump's constructor
    // throws, the local pointer still frees the session. From here the pump's thread makes the
    // libssh calls.
    FPump = std::make_unique<TSSHTunnelPump>(session.get(), std::move(listener), EffectiveDestHost().toUtf8(), DestPort);
    FSession = std::move(session);
}

TSSHSessionPtr TSSHConnection::OpenSession() const {
    TSSHSessionPtr session(ssh_new());
    if (!session) throw Exception(QStringLiteral("Can not use SSH tunneling: cannot create an SSH session."));
    ssh_session s = session.get();
    const QByteArray host = Host.toUtf8();
    const QByteArray user = UserName.toUtf8();
    const QByteArray knownHosts = FKnownHostsFile.toUtf8();
    // SSH_OPTIONS_PORT reads an unsigned int and SSH_OPTIONS_TIMEOUT a long, hence these typed
    // locals whose addresses are passed.
    const unsigned int port = static_cast<unsigned int>(Port);
    const long timeout = ConnectTimeoutSeconds;
    // The user's ~/.ssh/config must not redirect or reconfigure the program's tunnel.
    const int processConfig = 0;
    // libssh orders the host-key algorithms by the keys it finds for the host, so pointing it
    // at our file makes the server present the kind of key we have stored.
    if (ssh_options_set(s, SSH_OPTIONS_PROCESS_CONFIG, &processConfig) != SSH_OK ||
        ssh_options_set(s, SSH_OPTIONS_HOST, host.constData()) != SSH_OK ||
        ssh_options_set(s, SSH_OPTIONS_PORT, &port) != SSH_OK ||
        ssh_options_set(s, SSH_OPTIONS_USER, user.constData()) != SSH_OK ||
        ssh_options_set(s, SSH_OPTIONS_TIMEOUT, &timeout) != SSH_OK ||
        ssh_options_set(s, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData()) != SSH_OK ||
        ssh_options_set(s, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, knownHosts.constData()) != SSH_OK)
        throw Exception(QStringLiteral("Can not use SSH tunneling: invalid SSH settings for %1:%2: %3")
                            .arg(Host).arg(Port).arg(SessionError(s)));
    // ssh_connect performs the TCP connect and key exchange within the timeout; afterwards the
    // server key is available to VerifyHostKey.
    if (ssh_connect(s) != SSH_OK)
        throw Exception(QStringLiteral("Can not connect to SSH server %1:%2: %3").arg(Host).arg(Port).arg(SessionError(s)));
    return session;
}

void TSSHConnection::VerifyHostKey(ssh_session session) const {
    ssh_key raw = nullptr;
    if (ssh_get_server_publickey(session, &raw) != SSH_OK)
        throw Exception(QStringLiteral("Can not get the host key of SSH server %1:%2: %3").arg(Host).arg(Port).arg(SessionError(session)));
    // Wrapped at once so every throw below frees the key.
    TSSHKeyPtr key(raw);
    // A fresh reader per check: the file is reread, so keys stored by another logon since the last
    // Connect count.
    TSSHKnownHosts knownHosts(FKnownHostsFile);
    const QString name = TSSHKnownHosts::EntryName(Host, Port);
    const QString fingerprint = TSSHHostKey::Fingerprint(key.get());
    const TSSHHostKeyCheck check = knownHosts.Check(Host, Port, key.get());
    // Known returns at once and Changed throws without asking anyone; only Unknown falls through
    // to the questions below.
    switch (check.Status) {
    case TSSHHostKeyCheck::TStatus::Known:
        return;
    case TSSHHostKeyCheck::TStatus::Changed:
        // Never asked: a person is easily talked into accepting it, and a changed key is
        // exactly what an attacker in the middle presents.
        throw Exception(QStringLiteral("The host key of SSH server %1 has changed: known fingerprint %2, received fingerprint %3. "
                                       "The connection is refused, as someone may be intercepting it. If the server's key "
                                       "was changed on purpose, remove its entry from \"%4\".")
                            .arg(name, check.KnownFingerprint, fingerprint, FKnownHostsFile));
    case TSSHHostKeyCheck::TStatus::Unknown:
        break;
    }
    // CommandLineMode refuses even when a prompt or decider is set; the refusal goes to the
    // cmdline log as well as into the exception.
    if (CommandLineMode || (!HostKeyPrompt && !HostKeyDecider)) {
        const QString message = QStringLiteral("The host key of SSH server %1 is not known (fingerprint %2). The connection is "
                                               "refused, as nobody can confirm the key without a window; log on once in the "
                                               "window to accept it.")
                                    .arg(name, fingerprint);
        TLog::GetLogger(QStringLiteral("cmdline")).Error(message);
        throw Exception(message);
    }
    const int bits = TSSHHostKey::Bits(key.get());
    const QString question = HostKeyQuestion(fingerprint, bits);
    // The decider wins when both are set. A plain prompt can only say yes or no, so yes maps to
    // Always (the key is stored) and no to Refuse.
    const TSSHHostKeyDecider::TDecision decision =
        HostKeyDecider ? HostKeyDecider->DecideHostKey(name, fingerprint, bits, question)
        : HostKeyPrompt->Confirm(question) ? TSSHHostKeyDecider::TDecision::Always
                                           : TSSHHostKeyDecider::TDecision::Refuse;
    switch (decision) {
    case TSSHHostKeyDecider::TDecision::Refuse:
        throw Exception(QStringLiteral("The host key of SSH server %1 (fingerprint %2) was not accepted.").arg(name, fingerprint));
    // Accepted without writing the file, so the next Connect asks again.
    case TSSHHostKeyDecider::TDecision::Once:
        return;
    case TSSHHostKeyDecider::TDecision::Always:
        // If Add throws, Connect fails even though the key was accepted.
        knownHosts.Add(Host, Port, key.get());
        return;
    }
}

// Lines are joined with \r\n; for example, a 256-bit key yields four lines: the warning, the
// fingerprint, "Key length: 256 bits." and the question.
QString TSSHConnection::HostKeyQuestion(const QString& fingerprint, int bits) {
    return QStringLiteral("The authenticity of server can not be verified.\r\n"
                          "Fingerprint for the key received from server: ") +
           fingerprint + QStringLiteral(".\r\n") + QStringLiteral("Key length: ") + QString::number(bits) +
           QStringLiteral(" bits.\r\n") + QStringLiteral("Are you sure you want to continue connecting?");
}

void TSSHConnection::Authenticate(ssh_session session) const {
    const QByteArray password = Password.toUtf8();
    // A null user name makes libssh use the user set through SSH_OPTIONS_USER in OpenSession.
    const int rc = ssh_userauth_password(session, nullptr, password.constData());
    if (rc == SSH_AUTH_SUCCESS) return;
    // Only SSH_AUTH_DENIED gets the plain wording; partial success and errors report libssh's own
    // text.
    const QString reason = rc == SSH_AUTH_DENIED ? QStringLiteral("wrong user name or password") : SessionError(session);
    throw Exception(QStringLiteral("SSH authentication failed for user \"%1\" on %2:%3: %4").arg(UserName, Host).arg(Port).arg(reason));
}
