#pragma once

#include <QString>

// What a logon form's fields hold, as typed (untrimmed).
struct TPostgresLogonInput {
    QString Server;
};

struct TOracleLogonInput {
    bool TcpIp = false;  // "TCP/IP Connect"; otherwise "OCI Connect"
    QString Username, Password, Server, Port, Sid, Alias;
};

struct TSSHLogonInput {
    bool UseSSH = false;
    QString Host, UserName, Password;
};

// The first field a logon form still needs: the message to show and the object name of the
// control to focus. Empty when nothing is missing.
struct TLogonInputProblem {
    QString Message;
    QString Control;
    bool Ok() const { return Message.isEmpty(); }
};

// The checks and small conversions of the logon forms, apart from the widgets so they can be
// tested without a window.
class TLogonInputRules {
public:
    static TLogonInputProblem CheckPostgres(const TPostgresLogonInput& input);
    static TLogonInputProblem CheckOracle(const TOracleLogonInput& input);
    // Only when UseSSH: the tunnel needs a host, a user and a password.
    static TLogonInputProblem CheckSSH(const TSSHLogonInput& input);
    // A stored port as the port edit shows it: the number, or fallback when it is no port
    // number (a hand-edited entry; an unreadable stored integer reads as 0).
    static QString PortText(const QString& stored, int fallback);
    // The SSH port to show: 22 when none was stored.
    static int SSHPort(int stored);
    // The help page of a provider's logon ("logon/postgresql_logon.html").
    static QString HelpPage(const QString& providerName);
};
