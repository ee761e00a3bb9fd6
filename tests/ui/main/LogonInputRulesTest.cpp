/*
 * Checks the pure rules behind the logon forms: which field is reported missing first for
 * PostgreSQL, Oracle and SSH input, how stored port text becomes the port that is shown, and which
 * help page each provider gets. Each rule is a static call on TLogonInputRules whose result is
 * compared directly, so these tests need no window and no server. The tables of cases keep each
 * input next to the message and the control name it must yield.
 */
#include "ui/main/ULogonInputRules.h"

#include <gtest/gtest.h>

// Each check stops at the first missing field, in the forms' order, naming the control to
// focus; blanks count as missing.
TEST(LogonInputRules, FirstMissingFieldInOrder) {
    // With the flag true, the fourth to sixth fields (server, port, database) are required, as the
    // tcp cases show. With it false, only the last field is required, as the oci cases show.
    // Username and password are checked first in both modes.
    const TOracleLogonInput full{true, "scott", "tiger", "orahost", "1521", "ORCL", "alias"};
    // Each row holds a result computed once when the array is built, next to the message and
    // control name expected. An empty message and control mean nothing is missing.
    const struct {
        const char* Name;
        TLogonInputProblem Problem;
        const char* Message;
        const char* Control;
    } cases[] = {
        {"pg server", TLogonInputRules::CheckPostgres({" "}), "Please input Server.", "edServer"},
        {"pg complete", TLogonInputRules::CheckPostgres({"db"}), "", ""},
        {"ora user", TLogonInputRules::CheckOracle({true, "", "", "", "", "", ""}), "Please input Username", "edtUsername"},
        {"ora password", TLogonInputRules::CheckOracle({false, "scott", "", "", "", "", ""}), "Please input Password",
         "edtPassword"},
        {"tcp server", TLogonInputRules::CheckOracle({true, "scott", "tiger", "", "", "", "alias"}),
         "Please input Server IP", "edtServer"},
        {"tcp port", TLogonInputRules::CheckOracle({true, "scott", "tiger", "h", "", "", "alias"}), "Please input Port",
         "edtPort"},
        {"tcp sid", TLogonInputRules::CheckOracle({true, "scott", "tiger", "h", "1521", "", "alias"}),
         "Please input Database", "edtDatabase"},
        {"tcp complete", TLogonInputRules::CheckOracle(full), "", ""},
        {"oci alias", TLogonInputRules::CheckOracle({false, "scott", "tiger", "", "", "ORCL", ""}),
         "Please select or input Database", "cbbAliases"},
        {"oci complete", TLogonInputRules::CheckOracle({false, "scott", "tiger", "", "", "", "ORCL"}), "", ""},
        {"ssh off", TLogonInputRules::CheckSSH({false, "", "", ""}), "", ""},
        {"ssh host", TLogonInputRules::CheckSSH({true, "", "u", "p"}), "Please input SSH Server", "edtSSHHost"},
        {"ssh user", TLogonInputRules::CheckSSH({true, "h", "", "p"}), "Please input SSH Username", "edtSSHUserName"},
        {"ssh password", TLogonInputRules::CheckSSH({true, "h", "u", ""}), "Please input SSH Password",
         "edtSSHPassword"},
    };
    // The row name is streamed into each failure, so a mismatch points at its case.
    for (const auto& c : cases) {
        EXPECT_EQ(c.Problem.Message, QString::fromLatin1(c.Message)) << c.Name;
        EXPECT_EQ(c.Problem.Control, QString::fromLatin1(c.Control)) << c.Name;
    }
}

TEST(LogonInputRules, StoredPortsThatAreNoPortShowTheDefault) {
    const struct {
        const char* Stored;
        int Fallback;
        const char* Shown;
    } cases[] = {
        {"5433", 5432, "5433"}, {" 1522 ", 1521, "1522"}, {"abc", 5432, "5432"}, {"", 1521, "1521"},
        {"0", 5432, "5432"},    {"70000", 1521, "1521"},  {"-1", 5432, "5432"},
    };
    // Digits are trimmed and kept, so " 1522 " shows as 1522. Non-numbers and empty text show the
    // given default, and so do 0, -1 and 70000, which lie outside the TCP port range.
    for (const auto& c : cases)
        EXPECT_EQ(TLogonInputRules::PortText(QString::fromLatin1(c.Stored), c.Fallback), QString::fromLatin1(c.Shown))
            << c.Stored;
    // An SSH port of 0 means unset and becomes 22, the SSH default; a set value such as 2222
    // passes through.
    EXPECT_EQ(TLogonInputRules::SSHPort(0), 22);
    EXPECT_EQ(TLogonInputRules::SSHPort(2222), 2222);
}

// The help page is a relative path chosen by the provider's display name; "SQL Server" maps to the
// mssql page.
TEST(LogonInputRules, HelpPageOfTheProvider) {
    EXPECT_EQ(TLogonInputRules::HelpPage("PostgreSQL"), "logon/postgresql_logon.html");
    EXPECT_EQ(TLogonInputRules::HelpPage("Oracle"), "logon/oracle_logon.html");
    EXPECT_EQ(TLogonInputRules::HelpPage("SQL Server"), "logon/mssql_logon.html");
}
