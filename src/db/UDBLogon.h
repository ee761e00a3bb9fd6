#pragma once

#include "platform/UNameValueList.h"
#include "platform/UObject.h"

#include <QString>
#include <memory>

class TDBConnection;
class TDBLogonOption;
class TMessagePrompt;
class TSSHConnection;
class TSSHHostKeyDecider;

// The logon service of one database side: owns the side's connection and logon options,
// logs on from an INI section or from command-line parameters, checks and closes the
// connection.
class TDBLogon : public TObject {
public:
    // Creates the connection of the type's provider and the type's logon options.
    explicit TDBLogon(QString dbType);
    ~TDBLogon() override;

    const QString& DBType() const { return FDBType; }
    TDBConnection& Connection() const { return *FConnection; }
    TDBLogonOption& GetLogonOption() const { return *FLogonOption; }
    // The side's SSH tunnel, made on first use.
    TSSHConnection& Tunnel();
    // Who answers an unknown SSH host key: the window mode sets a prompt and clears
    // command-line mode; in command-line mode an unknown key is refused.
    void SetHostKeyPrompt(TMessagePrompt* prompt, bool commandLineMode);
    // The logon window's way of answering unknown SSH host keys (refuse, once, always); it
    // takes precedence over the prompt. Setting one leaves command-line mode; null removes it.
    void SetHostKeyDecider(TSSHHostKeyDecider* decider);

    // Throws "Can not via ini login database <db>. <reason>" (or ". At SSH connect: <reason>")
    // when the logon fails; true when the connection is open.
    bool LogonFromIni(const QString& fileName, const QString& section);
    // Throws "Can not via cmd login database <db>. <reason>"; never tunnels.
    bool LogonFromParams(const TNameValueList& params);
    // Logs on with the logon options as they stand (the logon window's way): closes what is
    // open, applies the options, opens the tunnel first when UseSSH, then the connection.
    // Throws the failing step's own error; after a failure neither the connection nor the
    // tunnel is left open.
    bool LogonFromOption();
    // Runs the dialect's test statement; when it fails, reopens the connection. Errors are
    // shown through prompt (when given), never raised.
    bool CheckConnection(TMessagePrompt* prompt);
    // A connection of its own for one window of the side: opened with the settings the side's
    // connection logged on with (through the side's tunnel when it uses one) and aligned as
    // that one was. The caller owns it and must close it before the side logs off. Throws
    // the failure.
    std::unique_ptr<TDBConnection> OpenConnection() const;
    QString GetLogonName() const;
    void Disconnect();
    bool IsConnected() const;
    // Only MySQL connections switch databases this way; others ignore it.
    void SetDatabase(const QString& name);

private:
    void ConnectAndAlign(const QString& failurePrefix);
    // Opens the tunnel and points the connection at its local end.
    void ConnectThroughTunnel();

    QString FDBType;
    std::unique_ptr<TDBConnection> FConnection;
    std::unique_ptr<TDBLogonOption> FLogonOption;
    std::unique_ptr<TSSHConnection> FTunnel;
    TMessagePrompt* FHostKeyPrompt = nullptr;
    TSSHHostKeyDecider* FHostKeyDecider = nullptr;
    bool FCommandLineMode = true;
};
