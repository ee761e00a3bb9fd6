/*
 * Logs one database side on and keeps it connected: the connection and its logon option come from
 * the factory for the database type, and an SSH tunnel is made only when first needed. Each logon
 * path loads the option, applies it to the connection (and tunnel when UseSSH is set), opens, then
 * calls AfterConnect; the result is whether the connection reported itself open before
 * AfterConnect ran. OpenConnection copies the connected settings into a second connection owned by
 * the caller. Disconnect closes the connection and then the tunnel.
 */
#include "db/UDBLogon.h"

#include "db/UDBHelper.h"
#include "db/UDBLogonOption.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "db/USSHConnection.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"
#include "platform/UMessagePrompt.h"

#include <QRegularExpression>

TDBLogon::TDBLogon(QString dbType) : FDBType(std::move(dbType)) {
    FConnection = TDBObjectFactory::NewConnection(FDBType);
    FLogonOption = TDBObjectFactory::NewDBLogonOption(FDBType);
    // The option prepares the new connection before any logon path uses it.
    FLogonOption->InitConnection(*FConnection);
}

TDBLogon::~TDBLogon() {
    // The option is released before the connection and tunnel are closed.
    FLogonOption.reset();
    Disconnect();
}

TSSHConnection& TDBLogon::Tunnel() {
    if (!FTunnel) {
        // Takes the prompt, decider and mode stored so far; the setters below also update a tunnel
        // that already exists.
        FTunnel = std::make_unique<TSSHConnection>();
        FTunnel->HostKeyPrompt = FHostKeyPrompt;
        FTunnel->HostKeyDecider = FHostKeyDecider;
        FTunnel->CommandLineMode = FCommandLineMode;
    }
    return *FTunnel;
}

void TDBLogon::SetHostKeyPrompt(TMessagePrompt* prompt, bool commandLineMode) {
    FHostKeyPrompt = prompt;
    FCommandLineMode = commandLineMode;
    if (FTunnel) {
        FTunnel->HostKeyPrompt = prompt;
        FTunnel->CommandLineMode = commandLineMode;
    }
}

void TDBLogon::SetHostKeyDecider(TSSHHostKeyDecider* decider) {
    FHostKeyDecider = decider;
    // Setting a decider switches command-line mode off, both here and on an existing tunnel.
    if (decider) FCommandLineMode = false;
    if (FTunnel) {
        FTunnel->HostKeyDecider = decider;
        FTunnel->CommandLineMode = FCommandLineMode;
    }
}

void TDBLogon::ConnectThroughTunnel() {
    TSSHConnection& tunnel = Tunnel();
    TDBConnection& connection = *FConnection;
    const bool oracle = connection.ProviderName().compare(QLatin1String("Oracle"), Qt::CaseInsensitive) == 0;
    if (!oracle) {
        // A port of zero or less forwards to 5432; the connection then points at the tunnel's
        // local end on 127.0.0.1.
        tunnel.DestPort = connection.Port() > 0 ? connection.Port() : 5432;
        tunnel.Connect();
        connection.SetServer(QStringLiteral("127.0.0.1"));
        connection.SetPort(tunnel.LocalPort);
        return;
    }
    // An Oracle server is "host:port:SID" or "host:port/service"; the tunnel replaces host and
    // port and keeps the SID or service. A net service name names no port to forward to.
    const QString server = connection.Server();
    const qsizetype firstColon = server.indexOf(u':');
    if (firstColon < 0)
        throw Exception(QStringLiteral("An SSH tunnel needs a host:port:SID or host:port/service connection, not the "
                                       "net service name ") + server);
    QString rest = server.mid(firstColon + 1);
    const qsizetype portEnd = rest.indexOf(QRegularExpression(QStringLiteral("[:/]")));
    const QString port = portEnd < 0 ? rest : rest.left(portEnd);
    const QString target = portEnd < 0 ? QString() : rest.mid(portEnd);
    bool ok = false;
    const int portNumber = port.trimmed().toInt(&ok);
    tunnel.DestPort = ok && portNumber > 0 ? portNumber : 1521;
    tunnel.Connect();
    connection.SetServer(QStringLiteral("127.0.0.1:") + QString::number(tunnel.LocalPort) + target);
}

void TDBLogon::ConnectAndAlign(const QString& failurePrefix) {
    try {
        // A failure is rethrown with the given prefix and the database name ahead of the error's
        // text.
        FConnection->Open();
    } catch (const std::exception& e) {
        throw Exception(failurePrefix + FConnection->Database() + QStringLiteral(". ") + QString::fromUtf8(e.what()));
    }
}

bool TDBLogon::LogonFromIni(const QString& fileName, const QString& section) {
    FLogonOption->LoadFromIni(fileName, section);
    if (FLogonOption->UseSSH) {
        FLogonOption->ApplyToConnectionAndTunnel(*FConnection, Tunnel());
        try {
            ConnectThroughTunnel();
        } catch (const std::exception& e) {
            throw Exception(QStringLiteral("Can not via ini login database ") + FConnection->Database() +
                            QStringLiteral(". At SSH connect: ") + QString::fromUtf8(e.what()));
        }
    } else {
        FLogonOption->ApplyToConnection(*FConnection);
    }
    ConnectAndAlign(QStringLiteral("Can not via ini login database "));
    const bool connected = FConnection->Connected();
    FLogonOption->AfterConnect(*FConnection);
    return connected;
}

bool TDBLogon::LogonFromParams(const TNameValueList& params) {
    FLogonOption->LoadFromParams(params);
    // This path never uses a tunnel, whatever the loaded parameters say.
    FLogonOption->UseSSH = false;
    FLogonOption->ApplyToConnection(*FConnection);
    ConnectAndAlign(QStringLiteral("Can not via cmd login database "));
    const bool connected = FConnection->Connected();
    FLogonOption->AfterConnect(*FConnection);
    return connected;
}

bool TDBLogon::LogonFromOption() {
    // Closes any earlier connection and tunnel first; on any failure both are closed again and the
    // original exception is rethrown.
    Disconnect();
    try {
        if (FLogonOption->UseSSH) {
            FLogonOption->ApplyToConnectionAndTunnel(*FConnection, Tunnel());
            ConnectThroughTunnel();
        } else {
            FLogonOption->ApplyToConnection(*FConnection);
        }
        FConnection->Open();
    } catch (...) {
        Disconnect();
        throw;
    }
    const bool connected = FConnection->Connected();
    FLogonOption->AfterConnect(*FConnection);
    return connected;
}

bool TDBLogon::CheckConnection(TMessagePrompt* prompt) {
    const QString test = TDBObjectFactory::NewDBHelper(FConnection->ProviderName())->GetTestSQL();
    // A dialect without a test statement is judged by the connection's own flag alone.
    if (test.isEmpty()) return FConnection->Connected();
    try {
        TDBQuery query(*FConnection);
        query.SetSQL(test);
        query.Open();
        return true;
    } catch (const std::exception&) {
        // The connection may have been dropped by the server: try once to reopen it.
    }
    // Errors of the reopen go to the prompt when one is given and are otherwise dropped; the
    // result is the connection's state afterwards.
    try {
        FConnection->Close();
        FConnection->Open();
    } catch (const std::exception& e) {
        if (prompt) prompt->ShowError(QString::fromUtf8(e.what()));
    }
    return FConnection->Connected();
}

std::unique_ptr<TDBConnection> TDBLogon::OpenConnection() const {
    if (!FConnection->Connected())
        throw Exception(QStringLiteral("The ") + FDBType + QStringLiteral(" database is not logged on."));
    // The side's own connection must be open; the new one is opened and given the option's
    // after-connect steps too.
    std::unique_ptr<TDBConnection> connection = TDBObjectFactory::NewConnection(FDBType);
    // The side's settings as they connected, so a tunnel's local end is used as well.
    const TDBConnectionParams& params = FConnection->Params();
    connection->SetServer(params.Server);
    connection->SetPort(params.Port);
    connection->SetDatabase(params.Database);
    connection->SetUserName(params.UserName);
    connection->SetPassword(params.Password);
    connection->SetConnectTimeout(params.ConnectTimeoutSeconds);
    connection->SpecificOptions() = params.SpecificOptions;
    connection->Open();
    FLogonOption->AfterConnect(*connection);
    return connection;
}

QString TDBLogon::GetLogonName() const { return TDBLogonOption::GetLogonName(*FConnection); }

void TDBLogon::Disconnect() {
    if (FConnection) FConnection->Close();
    if (FTunnel) FTunnel->Disconnect();
}

bool TDBLogon::IsConnected() const { return FConnection->Connected(); }

void TDBLogon::SetDatabase(const QString& name) {
    // Only a provider named exactly "MySQL" switches database; for any other provider the call
    // does nothing.
    if (FConnection->ProviderName() == u"MySQL") FConnection->SetDatabase(name);
}
