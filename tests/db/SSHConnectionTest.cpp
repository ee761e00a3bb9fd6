#include "base/ULog.h"
#include "db/USSHConnection.h"
#include "db/USSHHandles.h"
#include "db/USSHHostKeyDecider.h"
#include "db/USSHKnownHosts.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"
#include "platform/UMessagePrompt.h"
#include "platform/UUserFolders.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using testsupport::TempHome;

namespace {

// A prompt that gives a fixed answer and remembers what it was asked.
class TScriptedPrompt : public TMessagePrompt {
public:
    explicit TScriptedPrompt(bool answer) : FAnswer(answer) {}
    void ShowError(const QString&) override {}
    void ShowInfo(const QString&) override {}
    bool Confirm(const QString& question) override {
        Questions.append(question);
        return FAnswer;
    }
    QStringList Questions;

private:
    bool FAnswer;
};

// A decider that gives queued answers and remembers what it was asked.
class TScriptedDecider : public TSSHHostKeyDecider {
public:
    TDecision DecideHostKey(const QString& entryName, const QString& fingerprint, int bits,
                            const QString& question) override {
        Asked << entryName + ' ' + fingerprint + ' ' + QString::number(bits);
        Questions << question;
        return Answers.isEmpty() ? TDecision::Refuse : Answers.takeFirst();
    }
    QList<TDecision> Answers;
    QStringList Asked, Questions;
};

class TCollectingAppender : public TLogAppender {
public:
    void Append(const QString& text) override { Lines.append(text); }
    QStringList Lines;
};

// Keeps a listening socket on 127.0.0.1:port for its lifetime, as another program would.
class TPortHolder {
public:
    explicit TPortHolder(int port) : FFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // As servers do, so that connections of earlier tests lingering in TIME_WAIT on the
        // port do not keep it from being held.
        const int on = 1;
        ::setsockopt(FFd.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FHolding = ::bind(FFd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                   ::listen(FFd.Get(), 1) == 0;
    }
    bool Holding() const { return FHolding; }

private:
    TFileDescriptor FFd;
    bool FHolding = false;
};

// Whether a TCP connect to address:port is accepted.
bool Accepts(const char* address, int port) {
    TFileDescriptor fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address, &target.sin_addr);
    return ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0;
}

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Bits and fingerprint as OpenSSH itself reports them for a public key file.
struct TKeyFacts {
    QString Bits, Fingerprint;
};
TKeyFacts KeygenFacts(const QString& publicKeyFile) {
    const QStringList fields = RunTool("ssh-keygen", {"-l", "-E", "sha256", "-f", publicKeyFile}).split(' ');
    return fields.size() >= 2 ? TKeyFacts{fields[0], fields[1]} : TKeyFacts{};
}

// A fresh ed25519 public key file made by ssh-keygen in folder.
QString MakeKey(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    RunTool("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-C", "", "-f", path});
    return path + ".pub";
}

TSSHKeyPtr LoadKey(const QString& publicKeyFile) {
    ssh_key key = nullptr;
    ssh_pki_import_pubkey_file(QFile::encodeName(publicKeyFile).constData(), &key);
    return TSSHKeyPtr(key);
}

QString EntryName(const testsupport::SshServer& ssh) { return QStringLiteral("[%1]:%2").arg(ssh.Host).arg(ssh.Port); }

// Trusts the test server's key the way a user would with OpenSSH: its .pub line in the file.
void TrustServerKey(const testsupport::SshServer& ssh, const QString& knownHostsFile) {
    testsupport::WriteAll(knownHostsFile, EntryName(ssh).toUtf8() + ' ' + testsupport::ReadAll(ssh.HostKeyFile));
}

void Configure(TSSHConnection& tunnel, const testsupport::SshServer& ssh) {
    tunnel.Host = ssh.Host;
    tunnel.Port = ssh.Port;
    tunnel.UserName = ssh.User;
    tunnel.Password = ssh.Password;
}

std::unique_ptr<TDBConnection> OpenThroughTunnel(const testsupport::PgServer& pg, const TSSHConnection& tunnel) {
    auto connection = CreateDBConnection("PostgreSQL");
    connection->SetServer("127.0.0.1");
    connection->SetPort(tunnel.LocalPort);
    connection->SetDatabase(pg.Database);
    connection->SetUserName(pg.User);
    connection->SetPassword(pg.Password);
    connection->Open();
    return connection;
}

QString SingleValue(TDBConnection& connection, const QString& sql) {
    TDBQuery query(connection);
    query.SetSQL(sql);
    query.Open();
    return query.Value(0);
}

QString ConnectError(TSSHConnection& tunnel) {
    try {
        tunnel.Connect();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

}  // namespace

TEST(SSHKnownHosts, MatchesOpenSSHEntriesByHostAndPort) {
    TempHome home;
    const TSSHKeyPtr a = LoadKey(MakeKey(home.Path(), "a"));
    const TSSHKeyPtr b = LoadKey(MakeKey(home.Path(), "b"));
    ASSERT_TRUE(a && b);
    const QByteArray lineA = testsupport::ReadAll(home.FilePath("a.pub")).trimmed();
    const QByteArray lineB = testsupport::ReadAll(home.FilePath("b.pub")).trimmed();
    const QString file = home.FilePath("known_hosts");
    // Lines the store does not understand must neither match nor break the reading.
    testsupport::WriteAll(file, "# comment\n"
                                "|1|c2FsdA==|aGFzaA== " + lineB + "\n"
                                "@revoked [db.example]:2222 " + lineB + "\n"
                                "other,[DB.Example]:2222 " + lineA + "\n"
                                "db.example " + lineB);  // port 22, no final newline
    TSSHKnownHosts store(file);
    using S = TSSHHostKeyCheck::TStatus;
    EXPECT_EQ(store.Check("db.example", 2222, a.get()).Status, S::Known);
    EXPECT_EQ(store.Check("db.example", 22, b.get()).Status, S::Known);
    EXPECT_EQ(store.Check("db.example", 2223, a.get()).Status, S::Unknown);
    EXPECT_EQ(store.Check("elsewhere", 2222, a.get()).Status, S::Unknown);
    const TSSHHostKeyCheck changed = store.Check("db.example", 2222, b.get());
    EXPECT_EQ(changed.Status, S::Changed);
    EXPECT_EQ(changed.KnownFingerprint, KeygenFacts(home.FilePath("a.pub")).Fingerprint);

    // Added entries are readable by OpenSSH and by the store, old lines stay as they were.
    store.Add("New.Host", 2200, b.get());
    EXPECT_EQ(store.Check("new.host", 2200, b.get()).Status, S::Known);
    EXPECT_TRUE(testsupport::ReadAll(file).startsWith("# comment\n"));
    EXPECT_TRUE(RunTool("ssh-keygen", {"-F", "[new.host]:2200", "-f", file}).contains("[new.host]:2200 ssh-ed25519"));
    EXPECT_EQ(TSSHHostKey::Fingerprint(b.get()), KeygenFacts(home.FilePath("b.pub")).Fingerprint);

    EXPECT_EQ(TSSHKnownHosts("/nonexistent/known_hosts").Check("db.example", 22, a.get()).Status, S::Unknown);
}

TEST(SSHTunnel, PostgresLogonsThroughTheTunnelIncludingTwoAtOnce) {
    REQUIRE_SSH_SERVER(ssh);
    REQUIRE_PG_SERVER(pg);
    TempHome home;
    TSSHConnection tunnel;
    Configure(tunnel, ssh);
    tunnel.DestHost = "127.0.0.1";
    tunnel.DestPort = pg.Port;
    TrustServerKey(ssh, tunnel.KnownHostsFile());
    tunnel.Connect();
    ASSERT_TRUE(tunnel.Connected());
    EXPECT_GE(tunnel.LocalPort, TSSHConnection::FirstLocalPort);

    // Only loopback: a socket on all interfaces would also take connections to 127.0.0.2.
    EXPECT_FALSE(Accepts("127.0.0.2", tunnel.LocalPort));

    auto first = OpenThroughTunnel(pg, tunnel);
    auto second = OpenThroughTunnel(pg, tunnel);
    // Both sessions reached the server's real port, and both stay usable side by side.
    EXPECT_EQ(SingleValue(*first, "select inet_server_port()"), QString::number(pg.Port));
    EXPECT_NE(SingleValue(*first, "select pg_backend_pid()"), SingleValue(*second, "select pg_backend_pid()"));

    // A result far larger than one SSH window, read in steps while the other connection works.
    TDBQuery reader(*first);
    reader.SetSQL("select i, repeat(md5(i::text), 32) from generate_series(1, 5000) i");
    reader.SetFetchRows(200);
    reader.Open();
    qint64 rows = 0;
    for (; !reader.Eof(); reader.Next()) {
        ++rows;
        ASSERT_EQ(reader.Value(0).toLongLong(), rows);
        ASSERT_EQ(reader.Value(1).size(), 1024);
        if (rows % 1000 == 0) {
            EXPECT_EQ(SingleValue(*second, "select count(*) from generate_series(1, 7)"), "7");
        }
    }
    EXPECT_EQ(rows, 5000);
    reader.Close();

    // A statement far larger than one SSH window, the other way.
    TDBQuery upload(*second);
    upload.SetSQL("select length(:text), md5(:text)");
    const QString big(3 * 1024 * 1024, QChar('z'));
    upload.ParamByName("text").SetString(big);
    upload.Open();
    EXPECT_EQ(upload.Value(0), QString::number(big.size()));
    EXPECT_EQ(upload.Value(1), QString::fromLatin1(QCryptographicHash::hash(big.toLatin1(), QCryptographicHash::Md5).toHex()));
    upload.Close();

    const int localPort = tunnel.LocalPort;
    tunnel.Disconnect();
    EXPECT_FALSE(tunnel.Connected());
    EXPECT_FALSE(Accepts("127.0.0.1", localPort));
    EXPECT_ANY_THROW(SingleValue(*first, "select 1"));
}

TEST(SSHTunnel, ForwardTheServerCannotOpenClosesOnlyThatLocalConnection) {
    REQUIRE_SSH_SERVER(ssh);
    REQUIRE_PG_SERVER(pg);
    TempHome home;
    TSSHConnection tunnel;
    Configure(tunnel, ssh);
    tunnel.DestPort = 1;  // nothing listens there, so the server refuses the channel
    TrustServerKey(ssh, tunnel.KnownHostsFile());
    tunnel.Connect();

    TFileDescriptor fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(tunnel.LocalPort));
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&target), sizeof target), 0);
    timeval guard{60, 0};  // a hang would otherwise block the whole test run
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    char byte = 0;
    EXPECT_EQ(::recv(fd.Get(), &byte, 1, 0), 0) << "the local connection should be closed, errno " << errno;
    EXPECT_TRUE(tunnel.Connected());

    // The tunnel itself lives on: with the right port the next connection works.
    tunnel.DestPort = pg.Port;
    tunnel.Connect();
    EXPECT_EQ(SingleValue(*OpenThroughTunnel(pg, tunnel), "select 7"), "7");
}

TEST(SSHTunnel, UnknownHostKeyIsRefusedWithoutSomeoneToAsk) {
    REQUIRE_SSH_SERVER(ssh);
    TempHome home;
    const TKeyFacts facts = KeygenFacts(ssh.HostKeyFile);
    ASSERT_FALSE(facts.Fingerprint.isEmpty());
    TCollectingAppender appender;
    appender.Level = TLogLevel::Error;
    TLogger& cmdline = TLog::GetLogger("cmdline");
    cmdline.AddAppender(&appender);

    TScriptedPrompt yes(true);
    TSSHConnection tunnel;
    Configure(tunnel, ssh);
    tunnel.HostKeyPrompt = &yes;
    tunnel.CommandLineMode = true;  // the mode decides even when a prompt is at hand
    const QString error = ConnectError(tunnel);
    TSSHConnection withoutPrompt;
    Configure(withoutPrompt, ssh);
    const QString errorWithoutPrompt = ConnectError(withoutPrompt);
    cmdline.RemoveAppender(&appender);

    EXPECT_TRUE(error.contains(EntryName(ssh))) << error.toStdString();
    EXPECT_TRUE(error.contains(facts.Fingerprint)) << error.toStdString();
    EXPECT_FALSE(errorWithoutPrompt.isEmpty());
    EXPECT_FALSE(tunnel.Connected());
    EXPECT_TRUE(yes.Questions.isEmpty());
    EXPECT_FALSE(QFile::exists(tunnel.KnownHostsFile()));
    ASSERT_EQ(appender.Lines.size(), 2);
    EXPECT_TRUE(appender.Lines[0].contains(EntryName(ssh)) && appender.Lines[0].contains(facts.Fingerprint))
        << appender.Lines[0].toStdString();
    EXPECT_FALSE(appender.Lines.join('\n').contains(ssh.Password));
}

TEST(SSHTunnel, UnknownHostKeyIsAskedAboutAndRememberedPerHostAndPort) {
    REQUIRE_SSH_SERVER(ssh);
    TempHome home;
    const TKeyFacts facts = KeygenFacts(ssh.HostKeyFile);
    ASSERT_FALSE(facts.Fingerprint.isEmpty());

    TScriptedPrompt no(false);
    TSSHConnection refusing;
    Configure(refusing, ssh);
    refusing.HostKeyPrompt = &no;
    EXPECT_FALSE(ConnectError(refusing).isEmpty());
    EXPECT_FALSE(refusing.Connected());
    EXPECT_EQ(no.Questions.size(), 1);
    EXPECT_FALSE(QFile::exists(refusing.KnownHostsFile()));

    TScriptedPrompt yes(true);
    TSSHConnection tunnel;
    Configure(tunnel, ssh);
    tunnel.HostKeyPrompt = &yes;
    tunnel.Connect();
    EXPECT_TRUE(tunnel.Connected());
    ASSERT_EQ(yes.Questions.size(), 1);
    EXPECT_EQ(yes.Questions[0], "The authenticity of server can not be verified.\r\n"
                                "Fingerprint for the key received from server: " + facts.Fingerprint + ".\r\n"
                                "Key length: " + facts.Bits + " bits.\r\n"
                                "Are you sure you want to continue connecting?");
    EXPECT_EQ(tunnel.KnownHostsFile(), TUserFolders::DataFolder() + "known_hosts");
    EXPECT_FALSE(RunTool("ssh-keygen", {"-F", EntryName(ssh), "-f", tunnel.KnownHostsFile()}).isEmpty());

    // Known now: the next connect, even in command-line mode, goes through without a question.
    tunnel.Disconnect();
    tunnel.CommandLineMode = true;
    tunnel.Connect();
    EXPECT_TRUE(tunnel.Connected());
    EXPECT_EQ(yes.Questions.size(), 1);
}

TEST(SSHTunnel, ChangedHostKeyIsRefusedWithoutAsking) {
    REQUIRE_SSH_SERVER(ssh);
    TempHome home;
    const QString otherKey = MakeKey(home.Path(), "impostor");
    TScriptedPrompt yes(true);
    TSSHConnection tunnel;
    Configure(tunnel, ssh);
    tunnel.HostKeyPrompt = &yes;
    const QByteArray stored = EntryName(ssh).toUtf8() + ' ' + testsupport::ReadAll(otherKey);
    testsupport::WriteAll(tunnel.KnownHostsFile(), stored);

    const QString error = ConnectError(tunnel);
    EXPECT_TRUE(error.contains(EntryName(ssh))) << error.toStdString();
    EXPECT_TRUE(error.contains(KeygenFacts(otherKey).Fingerprint)) << error.toStdString();
    EXPECT_TRUE(error.contains(KeygenFacts(ssh.HostKeyFile).Fingerprint)) << error.toStdString();
    EXPECT_FALSE(tunnel.Connected());
    EXPECT_TRUE(yes.Questions.isEmpty());
    EXPECT_EQ(testsupport::ReadAll(tunnel.KnownHostsFile()), stored);
}

TEST(SSHTunnel, LocalPortSearchSkipsTakenPortsAndContinuesFromTheLastOne) {
    REQUIRE_SSH_SERVER(ssh);
    REQUIRE_PG_SERVER(pg);
    TempHome home;
    TSSHConnection tunnel;
    Configure(tunnel, ssh);
    tunnel.DestPort = pg.Port;  // no DestHost: the SSH host itself, 127.0.0.1 here
    TrustServerKey(ssh, tunnel.KnownHostsFile());
    int usedPort = 0;
    {
        // Held by us, or by another program (a tunnel of a test running alongside): taken
        // either way.
        TPortHolder taken(TSSHConnection::FirstLocalPort);
        tunnel.Connect();
        usedPort = tunnel.LocalPort;
        EXPECT_GT(usedPort, TSSHConnection::FirstLocalPort);
        auto connection = OpenThroughTunnel(pg, tunnel);
        EXPECT_EQ(SingleValue(*connection, "select 42"), "42");
    }
    // 4217 is free again, but the search starts at the port used last.
    tunnel.Connect();
    EXPECT_GE(tunnel.LocalPort, usedPort);  // others may take ports meanwhile, never below
    tunnel.Disconnect();

    // Twenty taken ports in a row end the search.
    int base = 43000;
    std::vector<std::unique_ptr<TPortHolder>> holders;
    for (; base < 60000 && holders.size() < 20; ++base) {
        holders.push_back(std::make_unique<TPortHolder>(base));
        if (!holders.back()->Holding()) holders.clear();  // need twenty in a row
    }
    ASSERT_EQ(holders.size(), 20u);
    base -= 20;
    tunnel.LocalPort = base;
    EXPECT_EQ(ConnectError(tunnel), "Can not use SSH tunneling: bing listen port error.");
    EXPECT_FALSE(tunnel.Connected());
    // Trying again goes on past the taken ones instead of failing on them forever.
    tunnel.Connect();
    EXPECT_GE(tunnel.LocalPort, base + 20);
    EXPECT_TRUE(Accepts("127.0.0.1", tunnel.LocalPort));
}

TEST(SSHTunnel, FailedLogonsSayWhatFailed) {
    REQUIRE_SSH_SERVER(ssh);
    TempHome home;
    TSSHConnection tunnel;
    Configure(tunnel, ssh);
    tunnel.Password = ssh.Password + "-wrong";
    TrustServerKey(ssh, tunnel.KnownHostsFile());
    const QString error = ConnectError(tunnel);
    EXPECT_TRUE(error.contains("authentication failed")) << error.toStdString();
    EXPECT_TRUE(error.contains(ssh.User) && error.contains(ssh.Host)) << error.toStdString();
    EXPECT_FALSE(error.contains(tunnel.Password));
    EXPECT_FALSE(tunnel.Connected());

    TSSHConnection nowhere;
    Configure(nowhere, ssh);
    nowhere.Port = 1;  // tcpmux: nothing listens there on a test machine
    const QString connectError = ConnectError(nowhere);
    EXPECT_TRUE(connectError.startsWith("Can not connect to SSH server 127.0.0.1:1")) << connectError.toStdString();

    TSSHConnection keyKind;
    Configure(keyKind, ssh);
    keyKind.AuthKind = "PublicKey";
    EXPECT_TRUE(ConnectError(keyKind).contains("PublicKey"));
}

// The window's three answers: refuse fails the connect, once connects without storing the
// key (so the next connect asks again), always stores it (so nobody is asked again). The
// decider wins over a prompt; command-line mode still refuses without asking.
TEST(SSHTunnel, HostKeyDeciderRefusesAcceptsOnceOrAlways) {
    REQUIRE_SSH_SERVER(ssh);
    TempHome home;
    const TKeyFacts facts = KeygenFacts(ssh.HostKeyFile);
    ASSERT_FALSE(facts.Fingerprint.isEmpty());
    using D = TSSHHostKeyDecider::TDecision;
    TScriptedDecider decider;
    TScriptedPrompt yes(true);
    TSSHConnection tunnel;
    Configure(tunnel, ssh);
    tunnel.HostKeyPrompt = &yes;
    tunnel.HostKeyDecider = &decider;

    tunnel.CommandLineMode = true;
    EXPECT_FALSE(ConnectError(tunnel).isEmpty());
    EXPECT_TRUE(decider.Asked.isEmpty());
    tunnel.CommandLineMode = false;

    decider.Answers = {D::Refuse};
    const QString refused = ConnectError(tunnel);
    EXPECT_TRUE(refused.contains("was not accepted")) << refused.toStdString();
    EXPECT_FALSE(tunnel.Connected());
    ASSERT_EQ(decider.Asked.size(), 1);
    EXPECT_EQ(decider.Asked[0], EntryName(ssh) + ' ' + facts.Fingerprint + ' ' + facts.Bits);
    EXPECT_EQ(decider.Questions[0], TSSHConnection::HostKeyQuestion(facts.Fingerprint, facts.Bits.toInt()));
    EXPECT_TRUE(decider.Questions[0].contains(facts.Fingerprint));

    decider.Answers = {D::Once};
    tunnel.Connect();
    EXPECT_TRUE(tunnel.Connected());
    EXPECT_FALSE(QFile::exists(tunnel.KnownHostsFile()));
    tunnel.Disconnect();

    decider.Answers = {D::Always};
    tunnel.Connect();
    EXPECT_TRUE(tunnel.Connected());
    EXPECT_EQ(decider.Asked.size(), 3);
    EXPECT_FALSE(RunTool("ssh-keygen", {"-F", EntryName(ssh), "-f", tunnel.KnownHostsFile()}).isEmpty());
    tunnel.Disconnect();

    tunnel.Connect();
    EXPECT_EQ(decider.Asked.size(), 3);
    EXPECT_TRUE(yes.Questions.isEmpty());
}
