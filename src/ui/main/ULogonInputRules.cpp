/*
 * Checks logon form input apart from any widget. Each check names a field, the message to show and
 * the control to focus, in the order the form wants the fields filled, and the first field left
 * blank after trimming becomes the problem. The small helpers turn stored ports into valid values
 * and map provider names to help pages.
 */
#include "ui/main/ULogonInputRules.h"

namespace {
struct TCheck {
    const QString* Value;
    const char* Message;
    const char* Control;
};

// Returns an empty problem, which Ok() reads as passing, when every value has text; a value made
// only of spaces counts as missing.
template <size_t N>
TLogonInputProblem FirstMissing(const TCheck (&checks)[N]) {
    for (const TCheck& check : checks)
        if (check.Value->trimmed().isEmpty())
            return {QString::fromLatin1(check.Message), QString::fromLatin1(check.Control)};
    return {};
}
}  // namespace

TLogonInputProblem TLogonInputRules::CheckPostgres(const TPostgresLogonInput& input) {
    const TCheck checks[] = {{&input.Server, "Please input Server.", "edServer"}};
    return FirstMissing(checks);
}

// Username and password are checked for both connect modes before the mode's own fields. For
// example, a blank password with TcpIp set reports the password, not a blank server.
TLogonInputProblem TLogonInputRules::CheckOracle(const TOracleLogonInput& input) {
    const TCheck common[] = {
        {&input.Username, "Please input Username", "edtUsername"},
        {&input.Password, "Please input Password", "edtPassword"},
    };
    TLogonInputProblem problem = FirstMissing(common);
    if (!problem.Ok()) return problem;
    if (input.TcpIp) {
        const TCheck tcpIp[] = {
            {&input.Server, "Please input Server IP", "edtServer"},
            {&input.Port, "Please input Port", "edtPort"},
            {&input.Sid, "Please input Database", "edtDatabase"},
        };
        return FirstMissing(tcpIp);
    }
    const TCheck oci[] = {{&input.Alias, "Please select or input Database", "cbbAliases"}};
    return FirstMissing(oci);
}

TLogonInputProblem TLogonInputRules::CheckSSH(const TSSHLogonInput& input) {
    if (!input.UseSSH) return {};
    const TCheck checks[] = {
        {&input.Host, "Please input SSH Server", "edtSSHHost"},
        {&input.UserName, "Please input SSH Username", "edtSSHUserName"},
        {&input.Password, "Please input SSH Password", "edtSSHPassword"},
    };
    return FirstMissing(checks);
}

// For example, " 1521 " gives "1521", while "0", "70000" or "abc" give fallback.
QString TLogonInputRules::PortText(const QString& stored, int fallback) {
    bool ok = false;
    const int port = stored.trimmed().toInt(&ok);
    return QString::number(ok && port > 0 && port <= 65535 ? port : fallback);
}

int TLogonInputRules::SSHPort(int stored) { return stored > 0 && stored <= 65535 ? stored : 22; }

// The name is lowered first, so the match ignores case; "SQL Server" gives
// "logon/mssql_logon.html".
QString TLogonInputRules::HelpPage(const QString& providerName) {
    QString name = providerName.toLower();
    if (name == u"sql server") name = QStringLiteral("mssql");
    return QStringLiteral("logon/") + name + QStringLiteral("_logon.html");
}
