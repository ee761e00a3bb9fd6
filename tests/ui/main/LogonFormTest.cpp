/*
 * Exercises the single logon form and the two-sided logon dialog: fields, the status label and its
 * colours, validation, recent logons kept per role, the database drop-down, SSH host keys, a
 * missing Oracle client, help, and the destination type read from config. Tests that need a
 * PostgreSQL or SSH server use the REQUIRE_ macros. Every test works inside a TempHome. Message
 * boxes go to a recording notifier that logs each call and answers from queued choices. The
 * helpers below find controls by object name and read single query values.
 */
#include "UiTestSupport.h"
#include "app/UDestinationSettings.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "db/UOracleDBLogonOption.h"
#include "db/UPostgresDBLogonOption.h"
#include "db/USSHConnection.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "dbaccess/UOciLibrary.h"
#include "platform/UIniFile.h"
#include "platform/URegistry.h"
#include "platform/UUserFolders.h"
#include "support/TestSupport.h"
#include "ui/common/UFormUtil.h"
#include "ui/main/UDBLogonForm.h"
#include "ui/main/UDBToDBLogonForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using testsupport::TempHome;
using uitest::TRecordingNotifier;

namespace {

// Throws through FindControl when no child has that name, so a renamed control fails the test with
// both names given.
template <typename T>
T* Find(const QWidget& form, const char* name) {
    return FindControl<T>(form, QString::fromLatin1(name));
}

QLineEdit* Edit(const QWidget& form, const char* name) { return Find<QLineEdit>(form, name); }
void Click(const QWidget& form, const char* name) { Find<QPushButton>(form, name)->click(); }
QString Status(const QWidget& form) { return Find<QLabel>(form, "lblConnect")->text(); }
// The colour is read from the label's palette, which is where the form is expected to set the
// connected and failed colours.
QColor StatusColor(const QWidget& form) { return Find<QLabel>(form, "lblConnect")->palette().color(QPalette::WindowText); }

// The password is a parameter so tests can try wrong and right ones against the same server. The
// database goes in as the combo's edit text, which the drop-down test later compares against.
void FillPostgres(const QWidget& form, const testsupport::PgServer& pg, const QString& password) {
    Edit(form, "edServer")->setText(pg.Host);
    Edit(form, "edtPort")->setText(QString::number(pg.Port));
    Edit(form, "edUsername")->setText(pg.User);
    Edit(form, "edPassword")->setText(password);
    Find<QComboBox>(form, "cbbDatabase")->setEditText(pg.Database);
}

// The recent-list name of a logon: user@server:port:database.
QString Description(const testsupport::PgServer& pg) {
    return pg.User + "@" + pg.Host + ":" + QString::number(pg.Port) + ":" + pg.Database;
}

// Opens the query and returns Value(0). It is used only with selects that yield one row with one
// column.
QString SingleValue(TDBConnection& connection, const QString& sql) {
    TDBQuery query(connection);
    query.SetSQL(sql);
    query.Open();
    return query.Value(0);
}

int Count(const TRecordingNotifier& notifier, const QString& call) {
    int count = 0;
    // The comparison adds 0 or 1, counting the entries whose call has the given name.
    for (const auto& entry : notifier.Entries) count += entry.Call == call;
    return count;
}

std::unique_ptr<TDBLogonForm> NewForm(TDBObjectFactory& factory, TMessageNotifier& notifier,
                                      const QString& role = QStringLiteral("Source")) {
    // NewLogonForm returns a raw pointer that unique_ptr takes over. The role, Source by default,
    // decides which last-used logon the form shows.
    std::unique_ptr<TDBLogonForm> form(TDBLogonForm::NewLogonForm(factory, notifier, role));
    uitest::ShowAndWait(*form);
    return form;
}

// TOciLibrary::Shared throws a std::exception when the client library cannot be loaded. The Oracle
// test below runs only in that case.
bool OracleClientLoads() {
    try {
        TOciLibrary::Shared();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Sets an environment variable for the lifetime of the object.
class TEnvironment {
public:
    // FHad is needed because qgetenv returns an empty array both for an unset variable and for one
    // set to empty; the destructor needs to know which to restore.
    TEnvironment(const char* name, const QByteArray& value) : FName(name), FOld(qgetenv(name)), FHad(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~TEnvironment() {
        // Restores the old value or removes the variable, so the environment after the object
        // matches the one before it.
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    QByteArray FOld;
    bool FHad;
};

}  // namespace

// Both sides PostgreSQL (a PostgreSQL destination): each tab holds the PostgreSQL form; a
// failed connect says so in red and keeps the recent list as it was; a successful one shows
// green and becomes the recent logon of its role, which the next window shows.
TEST(LogonForm, PostgresSidesConnectAndRememberTheLogon) {
    // Binds pg to the test server's settings, or skips the test when no server is configured.
    REQUIRE_PG_SERVER(pg);
    TempHome home;
    TRecordingNotifier notifier;
    {
        TDBObjectFactory source("Postgres"), dest("Postgres");
        TDBToDBLogonForm dialog(source, dest, notifier);
        uitest::ShowAndWait(dialog);
        EXPECT_EQ(dialog.objectName(), "TDBToDBLogonForm");
        EXPECT_EQ(dialog.windowTitle(), "Tarnlight Logon");
        const auto& pages = *Find<QTabWidget>(dialog, "pgcDB");
        EXPECT_EQ(pages.tabText(0), "PostgreSQL (Source)");
        EXPECT_EQ(pages.tabText(1), "PostgreSQL (Target)");
        EXPECT_EQ(pages.widget(0)->objectName(), "tsSource");
        EXPECT_EQ(pages.widget(1)->objectName(), "tsDest");
        EXPECT_EQ(Find<QPushButton>(dialog, "btConnect")->text(), "Ok");
        EXPECT_TRUE(Find<QPushButton>(dialog, "btConnect")->isDefault());
        const QWidget& src = dialog.SourceForm();
        const QWidget& dst = dialog.DestForm();
        EXPECT_EQ(src.objectName(), "TPostgresLogonForm");
        EXPECT_EQ(dst.objectName(), "TPostgresLogonForm");
        EXPECT_EQ(Edit(src, "edServer")->text(), "localhost");  // nothing recent yet
        EXPECT_EQ(Status(src), "Not Connected.");
        EXPECT_EQ(Find<QPushButton>(src, "btnConnect")->text(), "Connect");

        FillPostgres(src, pg, "wrong password");
        Click(src, "btnConnect");
        EXPECT_EQ(Status(src), "Cannot Connect.");
        EXPECT_EQ(StatusColor(src), TDBLogonForm::FailedColor());
        // A failed connect gives exactly one error box, and its text mentions the password.
        ASSERT_EQ(notifier.Entries.size(), 1);
        EXPECT_EQ(notifier.Last().Kind, TMessageNotifier::TKind::Error);
        EXPECT_TRUE(notifier.Last().Text.contains("password")) << notifier.Last().Text.toStdString();
        EXPECT_FALSE(source.GetLogon()->IsConnected());
        TDBLogonOption& option = source.GetLogon()->GetLogonOption();
        // The recent list stays empty after a failure; only a successful connect records a logon.
        EXPECT_TRUE(option.GetRecentLogons().isEmpty());
        EXPECT_EQ(Edit(src, "edPassword")->text(), "wrong password");  // the fields stay as typed

        Edit(src, "edPassword")->setText(pg.Password);
        Click(src, "btnConnect");
        EXPECT_EQ(Status(src), "Connected.");
        EXPECT_EQ(StatusColor(src), TDBLogonForm::ConnectedColor());
        // Still one entry: a successful connect adds no message box.
        EXPECT_EQ(notifier.Entries.size(), 1);
        ASSERT_TRUE(source.GetLogon()->IsConnected());
        EXPECT_EQ(SingleValue(source.GetConnection(), "select current_database()"), pg.Database);
        // The recent entry is named user@host:port:database, and it becomes the last logon of the
        // Source role only.
        EXPECT_EQ(option.GetRecentLogons(), QStringList{Description(pg)});
        EXPECT_EQ(option.GetLastLogonName("Source"), Description(pg));
        EXPECT_EQ(option.GetLastLogonName("Dest"), "");
        EXPECT_EQ(Find<QComboBox>(src, "cbbRecentDatabases")->currentText(), Description(pg));
        uitest::Screenshot(dialog, "logon-postgres");

        // The target tab is shown before its form is filled, as a user would have to do.
        Find<QTabWidget>(dialog, "pgcDB")->setCurrentIndex(1);
        FillPostgres(dst, pg, pg.Password);
        Click(dst, "btnConnect");
        EXPECT_EQ(Status(dst), "Connected.");
        // With both sides connected, Ok accepts and hides the dialog.
        Click(dialog, "btConnect");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(source.GetLogon()->IsConnected());  // closing the window never logs off
    }

    // The next window shows the remembered logon (without the unsaved password).
    TDBObjectFactory source("Postgres"), dest("Postgres");
    TDBToDBLogonForm dialog(source, dest, notifier);
    uitest::ShowAndWait(dialog);
    EXPECT_EQ(Edit(dialog.SourceForm(), "edServer")->text(), pg.Host);
    EXPECT_EQ(Edit(dialog.SourceForm(), "edtPort")->text(), QString::number(pg.Port));
    EXPECT_EQ(Edit(dialog.SourceForm(), "edUsername")->text(), pg.User);
    // The password field is empty: the password is not part of what the next window gets back.
    EXPECT_EQ(Edit(dialog.SourceForm(), "edPassword")->text(), "");
    EXPECT_EQ(Find<QComboBox>(dialog.SourceForm(), "cbbDatabase")->currentText(), pg.Database);
    EXPECT_EQ(Status(dialog.SourceForm()), "Not Connected.");
}

// A failed logon of one side, even one that was connected before, leaves the other side's
// connection open and working.
TEST(LogonForm, FailedLogonOfOneSideLeavesTheOtherConnected) {
    REQUIRE_PG_SERVER(pg);
    TempHome home;
    TRecordingNotifier notifier;
    TDBObjectFactory source("Postgres"), dest("Postgres");
    TDBToDBLogonForm dialog(source, dest, notifier);
    uitest::ShowAndWait(dialog);
    struct Side {
        const QWidget& Form;
        TDBObjectFactory& Factory;
    };
    // Holding references to both sides lets one loop make either side the failing one while
    // checking the other.
    const Side sides[] = {{dialog.SourceForm(), source}, {dialog.DestForm(), dest}};
    for (const Side& side : sides) {
        FillPostgres(side.Form, pg, pg.Password);
        Click(side.Form, "btnConnect");
        ASSERT_TRUE(side.Factory.GetLogon()->IsConnected());
    }
    // Pass 0 breaks the source and pass 1 the target. Each pass reconnects the broken side at its
    // end, so both passes start with both sides connected.
    for (int failing = 0; failing < 2; ++failing) {
        const Side& bad = sides[failing];
        const Side& other = sides[1 - failing];
        Edit(bad.Form, "edPassword")->setText("wrong password");
        Click(bad.Form, "btnConnect");
        EXPECT_EQ(Status(bad.Form), "Cannot Connect.") << failing;
        EXPECT_FALSE(bad.Factory.GetLogon()->IsConnected()) << failing;
        EXPECT_TRUE(other.Factory.GetLogon()->IsConnected()) << failing;
        // A query really runs over the other side's connection; a status label alone could not
        // show that the connection still works.
        EXPECT_EQ(SingleValue(other.Factory.GetConnection(), "select 1"), "1") << failing;
        EXPECT_EQ(Status(other.Form), "Connected.") << failing;
        Edit(bad.Form, "edPassword")->setText(pg.Password);
        Click(bad.Form, "btnConnect");
        ASSERT_TRUE(bad.Factory.GetLogon()->IsConnected()) << failing;
    }
}

// "Ok" names the first side still to log on and shows its tab; with both connected it closes.
TEST(LogonForm, OkNeedsBothSidesConnected) {
    REQUIRE_PG_SERVER(pg);
    TempHome home;
    TRecordingNotifier notifier;
    TDBObjectFactory source("Postgres"), dest("Postgres");
    TDBToDBLogonForm dialog(source, dest, notifier);
    uitest::ShowAndWait(dialog);
    auto& pages = *Find<QTabWidget>(dialog, "pgcDB");

    // Ok is pressed while the target tab is showing. The dialog names the source, as the first
    // side not yet logged on, and switches back to its tab.
    pages.setCurrentIndex(1);
    Click(dialog, "btConnect");
    EXPECT_EQ(notifier.Last().Text, "Please log on to source PostgreSQL");
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_TRUE(dialog.isVisible());

    FillPostgres(dialog.SourceForm(), pg, pg.Password);
    Click(dialog.SourceForm(), "btnConnect");
    Click(dialog, "btConnect");
    EXPECT_EQ(notifier.Last().Text, "Please log on to target PostgreSQL");
    EXPECT_EQ(pages.currentIndex(), 1);
    EXPECT_TRUE(dialog.isVisible());

    FillPostgres(dialog.DestForm(), pg, pg.Password);
    Click(dialog.DestForm(), "btnConnect");
    // The count is taken before the final Ok, so the check after it shows that Ok with both sides
    // connected adds no message.
    const qsizetype messages = notifier.Entries.size();
    Click(dialog, "btConnect");
    EXPECT_EQ(notifier.Entries.size(), messages);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Shown again the way the main window does it: the state is that of the connections, and
    // Cancel leaves them as they are.
    dest.GetLogon()->Disconnect();
    uitest::WhenModal("TDBToDBLogonForm", [](QWidget& window) {
        EXPECT_EQ(Status(static_cast<TDBToDBLogonForm&>(window).SourceForm()), "Connected.");
        EXPECT_EQ(Status(static_cast<TDBToDBLogonForm&>(window).DestForm()), "Not Connected.");
        Click(window, "btCancel");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(source.GetLogon()->IsConnected());
}

// Each check shows its message with its control focused, and nothing is connected.
TEST(LogonForm, ValidationMessagesFocusTheirControl) {
    // Needs no server: every case fails validation before any connect is tried.
    TempHome home;
    using TSetup = std::function<void(const QWidget&)>;
    // Fills every SSH field, so a case that blanks exactly one of them tests that one check.
    const TSetup sshOn = [](const QWidget& f) {
        Find<QCheckBox>(f, "chkUseSSH")->setChecked(true);
        Edit(f, "edtSSHHost")->setText("bastion");
        Edit(f, "edtSSHUserName")->setText("me");
        Edit(f, "edtSSHPassword")->setText("secret");
    };
    const TSetup oracleTcp = [](const QWidget& f) {
        Find<QRadioButton>(f, "rbTCPIPConnect")->click();
        Edit(f, "edtUsername")->setText("scott");
        Edit(f, "edtPassword")->setText("tiger");
        Edit(f, "edtServer")->setText("orahost");
        Edit(f, "edtPort")->setText("1521");
        Edit(f, "edtDatabase")->setText("ORCL");
    };
    const struct {
        const char* DBType;
        TSetup Setup;
        const char* Message;
        const char* Focus;
    } cases[] = {
        {"Postgres", [](const QWidget& f) { Edit(f, "edServer")->clear(); }, "Please input Server.", "edServer"},
        {"Postgres", [&](const QWidget& f) { sshOn(f); Edit(f, "edtSSHHost")->setText(" "); }, "Please input SSH Server",
         "edtSSHHost"},
        {"Postgres", [&](const QWidget& f) { sshOn(f); Edit(f, "edtSSHUserName")->clear(); },
         "Please input SSH Username", "edtSSHUserName"},
        {"Postgres", [&](const QWidget& f) { sshOn(f); Edit(f, "edtSSHPassword")->clear(); },
         "Please input SSH Password", "edtSSHPassword"},
        {"Oracle", [](const QWidget&) {}, "Please input Username", "edtUsername"},
        {"Oracle", [&](const QWidget& f) { oracleTcp(f); Edit(f, "edtPassword")->clear(); }, "Please input Password",
         "edtPassword"},
        {"Oracle", [&](const QWidget& f) { oracleTcp(f); Edit(f, "edtServer")->clear(); }, "Please input Server IP",
         "edtServer"},
        {"Oracle", [&](const QWidget& f) { oracleTcp(f); Edit(f, "edtPort")->clear(); }, "Please input Port", "edtPort"},
        {"Oracle", [&](const QWidget& f) { oracleTcp(f); Edit(f, "edtDatabase")->clear(); }, "Please input Database",
         "edtDatabase"},
        {"Oracle",
         [&](const QWidget& f) {
             // Switching to OCI after filling the TCP fields leaves only the empty alias combo to
             // fail.
             oracleTcp(f);
             Find<QRadioButton>(f, "rbOCIConnect")->click();
             Find<QComboBox>(f, "cbbAliases")->setEditText("");
         },
         "Please select or input Database", "cbbAliases"},
        {"Oracle", [&](const QWidget& f) { oracleTcp(f); sshOn(f); Edit(f, "edtSSHHost")->clear(); },
         "Please input SSH Server", "edtSSHHost"},
    };
    // A fresh notifier and factory per case keep one case's message and connection state out of
    // the next.
    for (const auto& c : cases) {
        TRecordingNotifier notifier;
        TDBObjectFactory factory(c.DBType);
        const auto form = NewForm(factory, notifier);
        c.Setup(*form);
        Click(*form, "btnConnect");
        ASSERT_EQ(notifier.Entries.size(), 1) << c.Message;
        EXPECT_EQ(notifier.Last().Text, QString::fromLatin1(c.Message));
        EXPECT_EQ(notifier.Last().Focus, QString::fromLatin1(c.Focus)) << c.Message;
        EXPECT_EQ(Status(*form), "Not Connected") << c.Message;
        EXPECT_FALSE(factory.GetLogon()->IsConnected());
    }
}

// The form shows the entry last used in its role, another entry when chosen, and a stored
// port that is no number as the default port.
TEST(LogonForm, RecentLogonsLoadIntoTheFields) {
    TempHome home;
    TRecordingNotifier notifier;
    {
        // One option object is reused, so each save carries over the earlier fields. The
        // hand-edited entry gets the second entry's values before its port is overwritten below.
        TPostgresDBLogonOption option;
        option.Username = "ann";
        option.Server = "h1";
        option.Port = "5433";
        option.Database = "db1";
        option.SaveToRegistry("ann@h1:5433:db1");
        option.Username = "bob";
        option.Server = "h2";
        option.Port = "6000";
        option.SaveToRegistry("bob@h2:6000:db1");
        // Marks the second saved entry as the last one used for the Source role, which is what the
        // first form shows.
        option.SetLastLogonName("bob@h2:6000:db1", "Source");
        option.SaveToRegistry("hand-edited");
        // Writes a value the option setters would never hold, straight into that entry's registry
        // key.
        TRegistry(option.GetKeyPath("hand-edited")).WriteString("Port", "not a port");
    }
    TDBObjectFactory pgFactory("Postgres");
    const auto pgForm = NewForm(pgFactory, notifier, "Source");
    auto& recent = *Find<QComboBox>(*pgForm, "cbbRecentDatabases");
    EXPECT_EQ(recent.currentText(), "bob@h2:6000:db1");
    EXPECT_EQ(Edit(*pgForm, "edServer")->text(), "h2");
    EXPECT_EQ(Edit(*pgForm, "edtPort")->text(), "6000");
    // setCurrentIndex emits no activated, so the signal is emitted by hand to make the form load
    // the chosen entry.
    const auto choose = [&](QComboBox& combo, const QString& name) {
        combo.setCurrentIndex(combo.findText(name));
        Q_EMIT combo.activated(combo.currentIndex());
    };
    choose(recent, "hand-edited");
    // The stored port "not a port" is no number, so the form shows the default 5432 instead.
    EXPECT_EQ(Edit(*pgForm, "edtPort")->text(), "5432");
    choose(recent, "ann@h1:5433:db1");
    EXPECT_EQ(Edit(*pgForm, "edServer")->text(), "h1");
    EXPECT_EQ(Edit(*pgForm, "edUsername")->text(), "ann");
    // Without a last name for the role the first entry shows.
    TDBObjectFactory other("Postgres");
    // The Dest role has no last name among these entries, so its recent list starts at index 0.
    EXPECT_EQ(Find<QComboBox>(*NewForm(other, notifier, "Dest"), "cbbRecentDatabases")->currentIndex(), 0);

    const QString tnsFolder = home.FilePath("tns");
    QDir().mkpath(tnsFolder);
    // A private tnsnames.ora with two aliases; TNS_ADMIN points at its folder until tnsAdmin is
    // destroyed at the end of the test.
    testsupport::WriteAll(tnsFolder + "/tnsnames.ora",
                          "ORCL.WORLD = (DESCRIPTION = (ADDRESS = (HOST = a)(PORT = 1521)))\n"
                          "SALES = (DESCRIPTION = (ADDRESS = (HOST = b)(PORT = 1521)))\n");
    const TEnvironment tnsAdmin("TNS_ADMIN", QFile::encodeName(tnsFolder));
    {
        TOracleDBLogonOption option;
        option.Username = "scott";
        option.Protocol = "TCP/IP Connect";
        option.Server = "orahost";
        // A non-numeric port again, this time expected to show as Oracle's default 1521.
        option.Port = "not a port";
        option.Database = "ORCL";
        option.Mode = "sysdba";
        option.SaveToRegistry("tcp");
        // The second entry reuses the username, server and port, and changes only protocol,
        // database and mode.
        option.Protocol = "OCI Connect";
        option.Database = "SALES";
        option.Mode = "SYSOPER";
        option.SaveToRegistry("oci");
        option.SetLastLogonName("tcp", "Dest");
    }
    TDBObjectFactory oraFactory("Oracle");
    const auto oraForm = NewForm(oraFactory, notifier, "Dest");
    EXPECT_TRUE(Find<QRadioButton>(*oraForm, "rbTCPIPConnect")->isChecked());
    EXPECT_EQ(Edit(*oraForm, "edtPort")->text(), "1521");
    EXPECT_EQ(Edit(*oraForm, "edtDatabase")->text(), "ORCL");
    // The stored lower-case "sysdba" is expected to show in upper case as "SYSDBA".
    EXPECT_EQ(Find<QComboBox>(*oraForm, "cbbConnectAs")->currentText(), "SYSDBA");
    EXPECT_TRUE(Edit(*oraForm, "edtServer")->isVisible());
    EXPECT_TRUE(Edit(*oraForm, "edtDatabase")->isVisible());
    EXPECT_FALSE(Find<QComboBox>(*oraForm, "cbbAliases")->isVisible());

    choose(*Find<QComboBox>(*oraForm, "cbbRecentDatabases"), "oci");
    auto& aliases = *Find<QComboBox>(*oraForm, "cbbAliases");
    // Choosing the OCI entry checks the OCI radio button, shows the alias combo and hides the
    // server, port and database fields.
    EXPECT_TRUE(Find<QRadioButton>(*oraForm, "rbOCIConnect")->isChecked());
    EXPECT_TRUE(aliases.isVisible());
    EXPECT_FALSE(Edit(*oraForm, "edtServer")->isVisible());
    EXPECT_FALSE(Edit(*oraForm, "edtPort")->isVisible());
    EXPECT_FALSE(Edit(*oraForm, "edtDatabase")->isVisible());
    ASSERT_EQ(aliases.count(), 2);
    // The file's entry "ORCL.WORLD" is listed as "ORCL". The saved database SALES selects index 1.
    EXPECT_EQ(aliases.itemText(0), "ORCL");
    EXPECT_EQ(aliases.itemText(1), "SALES");
    EXPECT_EQ(aliases.currentIndex(), 1);
    EXPECT_EQ(Find<QComboBox>(*oraForm, "cbbConnectAs")->currentText(), "SYSOPER");
    EXPECT_TRUE(notifier.Entries.isEmpty());
}

// The database drop-down asks the server once per typed text, over a connection of its own:
// the side's open connection stays open.
TEST(LogonForm, DatabaseListIsReadOncePerText) {
    REQUIRE_PG_SERVER(pg);
    TempHome home;
    TRecordingNotifier notifier;
    TDBObjectFactory factory("Postgres");
    const auto form = NewForm(factory, notifier);
    FillPostgres(*form, pg, pg.Password);
    Click(*form, "btnConnect");
    ASSERT_TRUE(factory.GetLogon()->IsConnected());
    auto& databases = *Find<QComboBox>(*form, "cbbDatabase");

    // Opening the popup is what makes the combo ask the server. The list must include the test
    // database and postgres but not template0, and must keep the typed text as current.
    databases.showPopup();
    databases.hidePopup();
    EXPECT_TRUE(notifier.Entries.isEmpty());
    EXPECT_GE(databases.findText(pg.Database), 0);
    EXPECT_GE(databases.findText("postgres"), 0);
    EXPECT_LT(databases.findText("template0"), 0);
    EXPECT_EQ(databases.currentText(), pg.Database);
    // The list was read over a connection of its own, so the side's connection is still open and
    // still answers a query.
    EXPECT_TRUE(factory.GetLogon()->IsConnected());
    EXPECT_EQ(SingleValue(factory.GetConnection(), "select 1"), "1");

    // The same text again: the server is not asked (it would refuse this password).
    Edit(*form, "edPassword")->setText("wrong password");
    databases.showPopup();
    databases.hidePopup();
    EXPECT_TRUE(notifier.Entries.isEmpty());

    // Another text: asked again; the refusal shows in an error box and the list stays.
    const int items = databases.count();
    // A new text makes the combo ask again. The refusal shows as one error box, while the old
    // items and the side's connection stay as they were.
    databases.setEditText("postgres");
    databases.showPopup();
    databases.hidePopup();
    ASSERT_EQ(notifier.Entries.size(), 1);
    EXPECT_EQ(notifier.Last().Kind, TMessageNotifier::TKind::Error);
    EXPECT_EQ(databases.count(), items);
    EXPECT_TRUE(factory.GetLogon()->IsConnected());
}

// An unknown SSH host key is put to the user with its fingerprint, on the window thread:
// refused, the logon fails; accepted once, it connects without storing the key, so the next
// logon asks again; accepted always, the key is stored and nobody is asked again.
TEST(LogonForm, HostKeyIsAcceptedOnceAlwaysOrRefused) {
    REQUIRE_PG_SERVER(pg);
    REQUIRE_SSH_SERVER(ssh);
    TempHome home;
    TRecordingNotifier notifier;
    TDBObjectFactory factory("Postgres");
    const auto form = NewForm(factory, notifier);
    Qt::HANDLE askedOn = nullptr;
    QString statusWhileAsked;
    // Records the thread and the status label at the moment of the question, so the checks can
    // show it ran on the window thread while "Connecting ..." was shown.
    notifier.OnEntry = [&](const TRecordingNotifier::TEntry& entry) {
        if (entry.Call != "Choose") return;
        askedOn = QThread::currentThreadId();
        statusWhileAsked = Status(*form);
    };
    FillPostgres(*form, pg, pg.Password);
    Find<QCheckBox>(*form, "chkUseSSH")->setChecked(true);
    Edit(*form, "edtSSHHost")->setText(ssh.Host);
    Find<QSpinBox>(*form, "edtSSHPort")->setValue(ssh.Port);
    Edit(*form, "edtSSHUserName")->setText(ssh.User);
    Edit(*form, "edtSSHPassword")->setText(ssh.Password);
    const QString knownHosts = TUserFolders::DataFolder() + "known_hosts";
    // known_hosts lists a host on a non-default port as "[host]:port", so this is the line that
    // accepting always should add.
    const QByteArray entry = "[" + ssh.Host.toUtf8() + "]:" + QByteArray::number(ssh.Port);
    const auto stored = [&] { return QFile::exists(knownHosts) && testsupport::ReadAll(knownHosts).contains(entry); };
    TDBLogon& logon = *factory.GetLogon();

    // Choice 2 is the third button, Refuse.
    notifier.Choices.enqueue(2);
    Click(*form, "btnConnect");
    ASSERT_EQ(Count(notifier, "Choose"), 1);
    // The question comes first in the log; the error about the refused key comes after it.
    const auto& question = notifier.Entries[0];
    EXPECT_EQ(question.Title, "SSH Host Key");
    EXPECT_EQ(question.Buttons, QStringList({"Accept Once", "Accept Always", "Refuse"}));
    EXPECT_TRUE(question.Text.startsWith("The authenticity of server can not be verified.\r\n"
                                         "Fingerprint for the key received from server: SHA256:"))
        << question.Text.toStdString();
    EXPECT_TRUE(question.Text.endsWith("Are you sure you want to continue connecting?"));
    EXPECT_EQ(askedOn, QThread::currentThreadId());
    EXPECT_EQ(statusWhileAsked, "Connecting ...");
    EXPECT_EQ(Status(*form), "Cannot Connect.");
    EXPECT_TRUE(notifier.Last().Text.contains("was not accepted")) << notifier.Last().Text.toStdString();
    EXPECT_FALSE(logon.IsConnected());
    EXPECT_FALSE(stored());

    // Choice 0 is Accept Once: the logon connects but known_hosts gets no entry, so the next
    // connect asks again.
    notifier.Choices.enqueue(0);
    Click(*form, "btnConnect");
    EXPECT_EQ(Count(notifier, "Choose"), 2);
    EXPECT_EQ(Status(*form), "Connected.") << notifier.Last().Text.toStdString();
    ASSERT_TRUE(logon.IsConnected());
    EXPECT_EQ(logon.Connection().Server(), "127.0.0.1");
    EXPECT_EQ(logon.Connection().Port(), logon.Tunnel().LocalPort);
    EXPECT_EQ(SingleValue(logon.Connection(), "select inet_server_port()"), QString::number(pg.Port));
    EXPECT_FALSE(stored());

    // Choice 1 is Accept Always, which stores the key.
    notifier.Choices.enqueue(1);
    Click(*form, "btnConnect");
    EXPECT_EQ(Count(notifier, "Choose"), 3);
    EXPECT_EQ(Status(*form), "Connected.");
    EXPECT_TRUE(stored());

    // No choice is queued. The connect succeeds with the count still at three, because the stored
    // key means nobody is asked.
    Click(*form, "btnConnect");
    EXPECT_EQ(Count(notifier, "Choose"), 3);
    EXPECT_EQ(Status(*form), "Connected.");
    EXPECT_TRUE(logon.IsConnected());
    // The SSH settings are part of the remembered logon.
    TPostgresDBLogonOption remembered;
    // Reads back the remembered logon under the name it was saved with. The SSH host, port and
    // user are stored, the SSH password is not.
    remembered.LoadFromRegistry(logon.GetLogonName());
    EXPECT_TRUE(remembered.UseSSH);
    EXPECT_EQ(remembered.SSHOption.SSHHost, ssh.Host);
    EXPECT_EQ(remembered.SSHOption.SSHPort, ssh.Port);
    EXPECT_EQ(remembered.SSHOption.SSHUserName, ssh.User);
    EXPECT_EQ(remembered.SSHOption.SSHPassword, "");
}

// Without the Oracle client library the target's connect says how to install it, shows
// "Cannot Connect." and the window stays usable.
TEST(LogonForm, OracleWithoutClientShowsHowToInstallIt) {
    // Runs only on a machine where the client library cannot be loaded.
    if (OracleClientLoads()) GTEST_SKIP() << "an Oracle client library is installed here";
    TempHome home;
    TRecordingNotifier notifier;
    TDBObjectFactory source("Postgres"), dest("Oracle");
    TDBToDBLogonForm dialog(source, dest, notifier);
    uitest::ShowAndWait(dialog);
    auto& pages = *Find<QTabWidget>(dialog, "pgcDB");
    EXPECT_EQ(pages.tabText(1), "Oracle (Target)");
    const QWidget& form = dialog.DestForm();
    EXPECT_EQ(form.objectName(), "TOracleLogonForm");
    pages.setCurrentIndex(1);
    Find<QRadioButton>(form, "rbTCPIPConnect")->click();
    Edit(form, "edtServer")->setText("orahost");
    Edit(form, "edtPort")->setText("1521");
    Edit(form, "edtDatabase")->setText("ORCL");
    Edit(form, "edtUsername")->setText("scott");
    Edit(form, "edtPassword")->setText("tiger");
    Find<QComboBox>(form, "cbbConnectAs")->setCurrentIndex(0);
    uitest::Screenshot(dialog, "logon-oracle");

    // The alias is set on each pass so the OCI protocol passes validation and fails only for lack
    // of the library.
    for (const char* protocol : {"rbTCPIPConnect", "rbOCIConnect"}) {
        Find<QRadioButton>(form, protocol)->click();
        Find<QComboBox>(form, "cbbAliases")->setEditText("SALES");
        Click(form, "btnConnect");
        EXPECT_EQ(Status(form), "Cannot Connect.") << protocol;
        EXPECT_EQ(StatusColor(form), TDBLogonForm::FailedColor());
        EXPECT_EQ(notifier.Last().Kind, TMessageNotifier::TKind::Error);
        EXPECT_TRUE(notifier.Last().Text.startsWith("Cannot load the Oracle client library"))
            << notifier.Last().Text.toStdString();
        EXPECT_TRUE(notifier.Last().Text.contains("Instant Client"));
        // Both protocols need the library, so the other protocol is not advised.
        EXPECT_FALSE(notifier.Last().Text.contains("please try with protocol")) << protocol;
        // After the failure, Connect stays enabled and the dialog open, so the user can correct
        // the input and try again.
        EXPECT_TRUE(Find<QPushButton>(form, "btnConnect")->isEnabled());
        EXPECT_TRUE(dialog.isVisible());
    }
    // The source side was never connected, so Ok names it and shows its tab.
    Click(dialog, "btConnect");
    EXPECT_EQ(notifier.Last().Text, "Please log on to source PostgreSQL");
    EXPECT_EQ(pages.currentIndex(), 0);
}

// Help opens the provider's logon page from the help folder, and says so when it is missing.
TEST(LogonForm, HelpSaysWhenItIsNotInstalled) {
    TempHome home;
    TRecordingNotifier notifier;
    TDBObjectFactory factory("Postgres");
    const auto form = NewForm(factory, notifier);
    // The temporary home has no help folder, so help reports the missing page with its path in the
    // platform's native separators.
    Click(*form, "btnHelp");
    ASSERT_EQ(notifier.Entries.size(), 1);
    EXPECT_TRUE(notifier.Last().Text.contains(QDir::toNativeSeparators("help/logon/postgresql_logon.html")))
        << notifier.Last().Text.toStdString();
}

// config.ini [Destination] DBType decides the target tab's form, as the program makes its
// destination factory from it.
TEST(LogonForm, DestinationTypeFromConfigPicksTheTargetForm) {
    TempHome home;
    TRecordingNotifier notifier;
    const struct {
        const char* Config;
        const char* Form;
        const char* Caption;
    } cases[] = {
        {"[Destination]\nDBType=Postgres\n", "TPostgresLogonForm", "PostgreSQL (Target)"},
        {"", "TOracleLogonForm", "Oracle (Target)"},
    };
    for (const auto& c : cases) {
        const QString file = home.FilePath("config.ini");
        testsupport::WriteAll(file, c.Config);
        // Destination settings are loaded into shared state, and the target factory takes its type
        // from it through GetDBTypeFromPrefix.
        TDestinationSettings::Load(TIniFile(file));
        TDBObjectFactory source("Postgres"), dest(GetDBTypeFromPrefix(TDestinationSettings::DBType()));
        TDBToDBLogonForm dialog(source, dest, notifier);
        EXPECT_EQ(dialog.DestForm().objectName(), c.Form);
        EXPECT_EQ(Find<QTabWidget>(dialog, "pgcDB")->tabText(1), c.Caption);
    }
    // The last case loaded an empty config, so the shared setting is left at its default, Oracle.
    EXPECT_EQ(TDestinationSettings::DBType(), "Oracle");
}
