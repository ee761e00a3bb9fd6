// The main window with its real dialogs: logon through the combined logon window, then the
// start dialog, as a user meets them.
#include "UiTestSupport.h"
#include "app/UAppSettings.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "support/TestSupport.h"
#include "ui/common/UFormUtil.h"
#include "ui/main/UDBToDBLogonForm.h"
#include "ui/main/UDBLogonForm.h"
#include "ui/main/UMainDialogFactory.h"
#include "ui/main/UMDIPager.h"
#include "ui/main/UMainForm.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Types the connection fields of one side of the logon window by their object names; the database
// goes in as edit text, so it need not be an entry of the combo box list.
void FillPostgres(const QWidget& form, const testsupport::PgServer& pg) {
    FindControl<QLineEdit>(form, QStringLiteral("edServer"))->setText(pg.Host);
    FindControl<QLineEdit>(form, QStringLiteral("edtPort"))->setText(QString::number(pg.Port));
    FindControl<QLineEdit>(form, QStringLiteral("edUsername"))->setText(pg.User);
    FindControl<QLineEdit>(form, QStringLiteral("edPassword"))->setText(pg.Password);
    FindControl<QComboBox>(form, QStringLiteral("cbbDatabase"))->setEditText(pg.Database);
}

TEST(MainWindowLogon, LogsOnThroughTheLogonWindowThenOffersTheStartDialog) {
    // The test only runs when a PostgreSQL test server is set; `pg` then holds its host, port,
    // user, password and database.
    REQUIRE_PG_SERVER(pg);
    testsupport::TempHome home;
    // The start dialog must be allowed to show, since the test waits for its caption below.
    TAppSettings::SetNotShowLaunch(false);
    // Source and target are two separate factories, and both sides log on to the same server.
    TDBObjectFactory source(QStringLiteral("Postgres"));
    TDBObjectFactory target(QStringLiteral("Postgres"));
    uitest::TRecordingNotifier notifier;
    // The dialog factory is given the same source, target and notifier as the form, so messages
    // from the dialogs it opens land in the same notifier.
    TMainForm form(source, target, notifier, std::make_unique<TMainDialogFactory>(source, target, notifier), nullptr);

    QString startCaption;
    // Registered before the form is shown, so the handler is ready when the logon window opens
    // modally; everything inside runs while that window is up.
    uitest::WhenModal("TDBToDBLogonForm", [&](QWidget& window) {
        auto& logon = static_cast<TDBToDBLogonForm&>(window);
        uitest::Screenshot(window, QStringLiteral("logon-empty"));
        FindControl<QPushButton>(logon, QStringLiteral("btConnect"))->click();  // "Ok" before any connect
        // Each side is filled and connected on its own sub-form; the outer btConnect at the end
        // then closes the window.
        FillPostgres(logon.SourceForm(), pg);
        FindControl<QPushButton>(logon.SourceForm(), QStringLiteral("btnConnect"))->click();
        FillPostgres(logon.DestForm(), pg);
        FindControl<QPushButton>(logon.DestForm(), QStringLiteral("btnConnect"))->click();
        // Set up before the final click, which the test expects to lead to the start dialog;
        // rejecting it opens no task.
        uitest::WhenModal("TStartTaskDlg", [&](QWidget& start) {
            startCaption = start.windowTitle();
            static_cast<QDialog&>(start).reject();
        });
        FindControl<QPushButton>(logon, QStringLiteral("btConnect"))->click();
    });
    uitest::ShowAndWait(form);
    // Polls until the nested handler has seen the start dialog; ASSERT stops the test here if it
    // never came.
    ASSERT_TRUE(uitest::WaitFor([&] { return !startCaption.isEmpty(); }));
    EXPECT_TRUE(form.LoggedOn());
    EXPECT_EQ(startCaption, QStringLiteral("Start a task - Tarnlight"));
    ASSERT_FALSE(notifier.Entries.isEmpty());
    // This first message comes from the early click on "Ok" before either side had connected.
    EXPECT_EQ(notifier.Entries.first().Text, QStringLiteral("Please log on to source PostgreSQL"));
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Tarnlight -- Source PostgreSQL: ")));

    // View Table Data opens an SQL window with the table's rows.
    uitest::RunSql(source, {QStringLiteral("drop table if exists public.ui_customers"),
                            QStringLiteral("create table public.ui_customers (id int primary key, name text, city text)"),
                            QStringLiteral("insert into public.ui_customers select i, 'Customer ' || i, "
                                           "(array['Lisbon','Oslo','Quito','Perth'])[1 + i % 4] "
                                           "from generate_series(1, 40) i")});
    // With the task dialog rejected, this SQL window should be the pager's only tab.
    form.RunSourceSql(QStringLiteral("select * from public.ui_customers order by id"));
    ASSERT_EQ(form.Pager().TabCount(), 1);
    EXPECT_TRUE(form.Pager().ChildOfTab(0)->inherits("TSqlForm"));
    uitest::Screenshot(form, QStringLiteral("main-sql-window"));

    // Logoff is expected to disconnect both factories' logons, not just the source.
    form.Logoff();
    EXPECT_FALSE(source.GetLogon()->IsConnected());
    EXPECT_FALSE(target.GetLogon()->IsConnected());
}

}  // namespace
