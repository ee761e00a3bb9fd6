#include "UiTestSupport.h"
#include "app/UAppSettings.h"
#include "base/UConvertGlobalStore.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"
#include "platform/UNameValueList.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "support/TestSupport.h"
#include "ui/common/UMDIChildForm.h"
#include "ui/main/UDialogFactory.h"
#include "ui/main/UMDIPager.h"
#include "ui/main/UMainForm.h"
#include "ui/tools/USqlForm.h"
#include "ui/tools/USqlResultModel.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using TSide = TDBConvertFormManager::TSide;

// Logs both sides on from the test server's settings instead of showing the logon window;
// a side named in FailSide gets a wrong password.
class TTestDialogFactory : public TDialogFactory {
public:
    // Holds references to the fixture's factories, so it must not outlive them.
    TTestDialogFactory(TDBObjectFactory& source, TDBObjectFactory& target) : FSource(source), FTarget(target) {}

    // "Source" or "Target" makes that side's logon use a wrong password; empty lets both sides
    // succeed.
    QString FailSide;
    // Counts each ShowLogon call, so tests can wait for the logon the form starts by itself when
    // shown.
    int LogonCount = 0;
    // Counts start dialog requests; no dialog is ever shown.
    int StartCount = 0;

    // Both sides are attempted on every call, source first. With FailSide "Target" the source side
    // therefore still ends up connected.
    void ShowLogon(QWidget*) override {
        ++LogonCount;
        uitest::LogOnToTestServer(FSource, FailSide == QStringLiteral("Source") ? QStringLiteral("wrong") : QString());
        uitest::LogOnToTestServer(FTarget, FailSide == QStringLiteral("Target") ? QStringLiteral("wrong") : QString());
    }
    void ShowStartDialog(TMainForm&) override { ++StartCount; }
    // Does nothing, so the database information action can be triggered without a modal dialog.
    void ShowDBInfo(QWidget*) override {}

private:
    TDBObjectFactory& FSource;
    TDBObjectFactory& FTarget;
};

// A child window that can pretend to run a statement.
class TBusyChild : public TMDIChildForm {
public:
    // Setting Busy simulates a running statement; the form manager reads IsBusy to decide whether
    // logoff may close the window.
    bool Busy = false;
    bool IsBusy() const override { return Busy; }
};

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        pg = testsupport::TestPgServer();
        // The skip comes before the form is built, so form and dialogs exist only when a server is
        // available.
        if (!pg) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
        auto dialogs = std::make_unique<TTestDialogFactory>(source, target);
        // The raw pointer is taken before ownership moves into the form; it stays valid as long as
        // form lives.
        this->dialogs = dialogs.get();
        form = std::make_unique<TMainForm>(source, target, notifier, std::move(dialogs), nullptr);
        form->FormManager().SetSqlFormMaker([this](TDBObjectFactory&, QWidget*) -> TMDIChildForm* {
            if (failCreate) throw Exception(QStringLiteral("boom"));
            return new TBusyChild;
        });
        form->FormManager().SetSqlRunner([this](TMDIChildForm&, const QString& sql) { ranSql << sql; });
    }

    // Collects the object names of the enabled members of the logged-on action set, to compare
    // against the whole set or against empty.
    QStringList EnabledLoggedOnActions() const {
        QStringList names;
        for (QAction* action : form->LoggedOnActions())
            if (action->isEnabled()) names << action->objectName();
        return names;
    }
    // The pager's tab bar, found by object name and dereferenced unchecked, so a child with that
    // name must exist.
    QTabBar& Tabs() const { return *form->findChild<QTabBar*>(QStringLiteral("pgcChild")); }
    // The program's SQL windows instead of the stand-ins.
    void UseRealSqlWindows() {
        // Real TSqlForm windows use the given factory's connection and really run statements, for
        // tests that need pending transactions or a running statement.
        form->FormManager().SetSqlFormMaker([this](TDBObjectFactory& factory, QWidget* parent) -> TMDIChildForm* {
            auto* window = new TSqlForm(notifier, parent);
            window->SetFactory(factory);
            return window;
        });
        form->FormManager().SetSqlRunner([](TMDIChildForm& child, const QString& sql) {
            // The cast holds because the maker above only makes TSqlForm windows.
            auto& window = static_cast<TSqlForm&>(child);
            window.SetSqlText(sql);
            window.RunSql();
        });
    }
    // Caption of the MDI area's active subwindow, or empty when none is active.
    QString ActiveCaption() const {
        QMdiSubWindow* active = form->findChild<QMdiArea*>()->activeSubWindow();
        return active ? active->widget()->windowTitle() : QString();
    }

    // Members are destroyed in reverse order, so form, declared last, goes before the temporary
    // home, the factories and the notifier it refers to.
    testsupport::TempHome home;
    std::optional<testsupport::PgServer> pg;
    // Both sides use the same test server, so the source and target descriptions in the title are
    // identical.
    TDBObjectFactory source{QStringLiteral("Postgres")};
    TDBObjectFactory target{QStringLiteral("Postgres")};
    uitest::TRecordingNotifier notifier;
    TTestDialogFactory* dialogs = nullptr;
    std::unique_ptr<TMainForm> form;
    QStringList ranSql;
    bool failCreate = false;
};

TEST_F(MainFormTest, LogonEnablesTheLoggedOnSetAndLogoffTakesItBack) {
    dialogs->FailSide = QStringLiteral("Source");  // the logon on show fails
    uitest::ShowAndWait(*form);
    // Showing the form starts one logon on its own. Waiting on the count makes sure it has
    // happened before the logged-off state is checked.
    ASSERT_TRUE(uitest::WaitFor([&] { return dialogs->LogonCount == 1; }));
    // Only the source failed, so the target is still connected and is closed by hand. Clearing
    // FailSide lets the next logon succeed.
    target.GetLogon()->Disconnect();
    dialogs->FailSide.clear();
    uitest::Screenshot(*form, QStringLiteral("main-logged-off"));
    // Before any logon has succeeded the title has no suffix, unlike after a logoff at the end of
    // this test.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarnlight"));
    EXPECT_TRUE(EnabledLoggedOnActions().isEmpty());
    EXPECT_TRUE(form->Action(QStringLiteral("actLogon"))->isEnabled());
    // These actions stay enabled while logged off, whereas the toolbar buttons below need a logon.
    for (const char* name : {"actExit", "DatabaseInformation1", "ShowLog1", "About1", "ScheduledTasks1"})
        EXPECT_TRUE(form->Action(QString::fromUtf8(name))->isEnabled()) << name;
    for (const char* name : {"btnExport", "btnQuery", "btnSession", "btnTaskList"})
        EXPECT_FALSE(form->findChild<QToolButton*>(QString::fromUtf8(name))->isEnabled()) << name;

    // Triggering the action logs on synchronously, so the checks that follow need no waiting.
    form->Action(QStringLiteral("actLogon"))->trigger();
    ASSERT_TRUE(form->LoggedOn());
    EXPECT_EQ(EnabledLoggedOnActions().size(), form->LoggedOnActions().size());
    EXPECT_FALSE(form->Action(QStringLiteral("actLogon"))->isEnabled());
    // This action is not part of the logged-on set and stays off even when logged on.
    EXPECT_FALSE(form->Action(QStringLiteral("actSourceViewTableData"))->isEnabled());
    for (const char* name : {"btnExport", "btnQuery", "btnSession", "btnTaskList"})
        EXPECT_TRUE(form->findChild<QToolButton*>(QString::fromUtf8(name))->isEnabled()) << name;
    // Each side is described as user@host:port:database; for example, user app on localhost port
    // 5432 with database test gives app@localhost:5432:test.
    const QString description = pg->User + u'@' + pg->Host + u':' + QString::number(pg->Port) + u':' + pg->Database;
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarnlight -- Source PostgreSQL: ") + description +
                                       QStringLiteral("  Target PostgreSQL: ") + description);
    auto* pages = form->findChild<QTabWidget*>(QStringLiteral("pgDBs"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("PostgreSQL (Source)"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("PostgreSQL (Target)"));
    auto* schemas = form->findChild<QComboBox*>(QStringLiteral("cbbSourceSchema"));
    EXPECT_TRUE(schemas->isEnabled());
    EXPECT_EQ(schemas->currentText(), QStringLiteral("public"));
    // The source tree has one top node named after the database, holding a Tables folder and a
    // Views folder.
    QTreeWidget* tree = form->findChild<QTreeWidget*>(QStringLiteral("tvSourceDB"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), pg->Database);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Tables"));
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("Views"));

    // Another schema chosen shows its tables and views.
    uitest::RunSql(source, {QStringLiteral("create schema if not exists ui_shop"),
                            QStringLiteral("create table if not exists ui_shop.customers (id int primary key, name text)"),
                            QStringLiteral("create table if not exists ui_shop.orders (id int primary key, customer int)"),
                            QStringLiteral("create or replace view ui_shop.big_orders as select * from ui_shop.orders")});
    // Logging off and on again reloads the schema list, so it includes the ui_shop schema created
    // above.
    form->Logoff();
    form->Logon();
    schemas->setCurrentText(QStringLiteral("ui_shop"));
    // setCurrentText does not emit textActivated, which only user interaction raises, so the
    // signal is emitted by hand as a user's choice would.
    Q_EMIT schemas->textActivated(QStringLiteral("ui_shop"));
    QTreeWidgetItem* tables = tree->topLevelItem(0)->child(0);
    // With a schema chosen, the top node shows the schema name instead of the database name.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("ui_shop"));
    ASSERT_EQ(tables->childCount(), 2);
    EXPECT_EQ(tables->child(0)->text(0), QStringLiteral("customers"));
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->child(0)->text(0), QStringLiteral("big_orders"));
    uitest::Screenshot(*form, QStringLiteral("main-logged-on"));
    // An open query tab here lets the logoff below show that tabs are closed and the tab bar
    // hidden.
    form->FormManager().OpenQuery(TSide::Source);

    form->Action(QStringLiteral("actLogoff"))->trigger();
    EXPECT_FALSE(form->LoggedOn());
    EXPECT_FALSE(source.GetLogon()->IsConnected());
    EXPECT_FALSE(target.GetLogon()->IsConnected());
    // After a logoff, unlike at start, the title states that nobody is logged on.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarnlight -- Not Logged On"));
    EXPECT_TRUE(EnabledLoggedOnActions().isEmpty());
    EXPECT_TRUE(form->Action(QStringLiteral("actLogon"))->isEnabled());
    EXPECT_EQ(Tabs().count(), 0);
    EXPECT_TRUE(Tabs().isHidden());
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_FALSE(schemas->isEnabled());
}

// One side that does not connect leaves the window logged off and the other side as it was.
TEST_F(MainFormTest, LogonWithOneSideFailingStaysLoggedOff) {
    dialogs->FailSide = QStringLiteral("Target");
    // The source is tried first and connects. The target's failure leaves the form logged off but
    // does not undo the source connection, and no message reaches the notifier.
    form->Logon();
    EXPECT_FALSE(form->LoggedOn());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarnlight"));
    EXPECT_TRUE(source.GetLogon()->IsConnected());
    EXPECT_TRUE(EnabledLoggedOnActions().isEmpty());
    EXPECT_TRUE(notifier.Entries.isEmpty());
}

TEST_F(MainFormTest, LogoffWaitsForABusyWindowAndFreesNothing) {
    form->Logon();
    auto* child = static_cast<TBusyChild*>(form->FormManager().OpenQuery(TSide::Target));
    ASSERT_NE(child, nullptr);
    child->Busy = true;
    // A busy child makes logoff refuse. Both sides stay connected, the tab stays, and exactly one
    // message names the window by its caption.
    form->Logoff();
    EXPECT_TRUE(form->LoggedOn());
    EXPECT_TRUE(source.GetLogon()->IsConnected());
    EXPECT_TRUE(target.GetLogon()->IsConnected());
    EXPECT_EQ(Tabs().count(), 1);
    ASSERT_EQ(notifier.Entries.size(), 1);
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("A statement is still running in \"Target PostgreSQL: Query\". "
                                                   "Wait until it ends or cancel it first."));
    child->Busy = false;
    // Once the child is idle, the same call goes through and closes its tab.
    form->Logoff();
    EXPECT_FALSE(form->LoggedOn());
    EXPECT_EQ(Tabs().count(), 0);
}

// An SQL window holding changes not committed says so in its tab, is named to a wizard about
// to run, and log off asks about it before anything is closed.
TEST_F(MainFormTest, UncommittedChangesShowInTheTabAndLogoffAsksFirst) {
    form->Logon();
    uitest::ShowAndWait(*form);
    // The schema is prepared through the source factory before real windows are used, dropping any
    // leftover copy first.
    uitest::RunSql(source, {QStringLiteral("drop schema if exists ui_pending cascade"), QStringLiteral("create schema ui_pending"),
                            QStringLiteral("create table ui_pending.t (a int)")});
    UseRealSqlWindows();
    const QString insert = QStringLiteral("insert into ui_pending.t values (1)");
    // RunSql opens a window titled by side and statement and runs the insert. The insert is left
    // uncommitted, so HasPendingWork is true; if it is not, the info text is printed.
    auto* window = static_cast<TSqlForm*>(form->FormManager().RunSql(TSide::Source, insert));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->HasPendingWork()) << window->InfoText().toStdString();
    const QString caption = QStringLiteral("Source PostgreSQL: ") + insert;
    // The tab adds " (uncommitted)" to the caption, while the form and the wizard services list
    // the bare caption.
    EXPECT_EQ(Tabs().tabText(0), caption + QStringLiteral(" (uncommitted)"));
    EXPECT_EQ(form->UncommittedWindows(), QStringList{caption});
    EXPECT_EQ(form->WizardServices().UncommittedWindows(), QStringList{caption});
    uitest::Screenshot(*form, QStringLiteral("main-uncommitted-tab"));

    notifier.Entries.clear();
    // The queued Cancel answers the question logoff asks; cancelling leaves the form logged on and
    // the tab open.
    notifier.Answers.enqueue(TMessageNotifier::TAnswer::Cancel);
    form->Logoff();
    EXPECT_TRUE(form->LoggedOn());
    EXPECT_TRUE(source.GetLogon()->IsConnected());
    ASSERT_EQ(Tabs().count(), 1);
    ASSERT_EQ(notifier.Entries.size(), 1);
    EXPECT_EQ(notifier.Last().Call, QStringLiteral("Question"));
    EXPECT_TRUE(notifier.Last().Text.startsWith(u'"' + caption + QStringLiteral("\" holds changes that are not committed.")))
        << notifier.Last().Text.toStdString();

    // Commit removes the tab mark and the list entry. A count through the source connection
    // confirms the row was written.
    window->Commit();
    EXPECT_EQ(Tabs().tabText(0), caption);
    EXPECT_TRUE(form->UncommittedWindows().isEmpty());
    TDBQuery count(source.GetConnection());
    count.SetSQL(QStringLiteral("select count(*) from ui_pending.t"));
    count.Open();
    EXPECT_EQ(count.Value(0), QStringLiteral("1"));
    count.Close();
    uitest::RunSql(source, {QStringLiteral("drop schema ui_pending cascade")});
    // With the schema gone and nothing pending, this logoff closes the window without asking.
    form->Logoff();
    EXPECT_FALSE(form->LoggedOn());
    EXPECT_EQ(Tabs().count(), 0);
}

// Closing the program while a statement runs offers to cancel it; answered Yes, the statement
// is cancelled and the program closes once it has ended.
TEST_F(MainFormTest, ClosingWhileAStatementRunsOffersToCancelItThenCloses) {
    form->Logon();
    uitest::ShowAndWait(*form);
    UseRealSqlWindows();
    // Polls the server for another backend in this database waiting in pg_sleep, to know when the
    // window's statement is actually running.
    TDBQuery sleeping(source.GetConnection());
    sleeping.SetSQL(QStringLiteral("select count(*) from pg_stat_activity where pid <> pg_backend_pid() and "
                                   "datname = current_database() and wait_event = 'PgSleep'"));
    bool refused = false;
    QTimer timer;
    timer.setInterval(50);
    // The timer fires from the event loop that keeps running while the statement executes. Once
    // the sleep is seen, it stops itself, queues Yes and tries to close; the close must be refused
    // while the statement is still being cancelled.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        sleeping.Open();
        const bool asleep = sleeping.Value(0) == u"1";
        sleeping.Close();
        if (!asleep) return;
        timer.stop();
        notifier.Answers.enqueue(TMessageNotifier::TAnswer::Yes);
        refused = !form->close();
    });
    timer.start();
    // A long sleep, so the close attempt happens while the statement still runs.
    const QString statement = QStringLiteral("select pg_sleep(32)");
    // RunSql returns only after the statement has ended, which here comes through the cancel; by
    // then the timer has made its close attempt.
    form->FormManager().RunSql(TSide::Source, statement);
    EXPECT_TRUE(refused);
    ASSERT_FALSE(notifier.Entries.isEmpty());
    // The first message names the window and asks whether to cancel, with CR LF before the second
    // sentence.
    EXPECT_EQ(notifier.Entries.first().Text, QStringLiteral("A statement is still running in \"Source PostgreSQL: ") +
                                                 statement + QStringLiteral("\".\r\nCancel it and close Tarnlight?"));
    // The close completes after the cancelled statement ends, which hides the form.
    EXPECT_TRUE(uitest::WaitFor([&] { return !form->isVisible(); }));
}

TEST_F(MainFormTest, ClosingATabActivatesThePreviousOrTheLast) {
    form->Logon();
    uitest::ShowAndWait(*form);
    TDBConvertFormManager& manager = form->FormManager();
    manager.OpenQuery(TSide::Source);
    manager.OpenSqlFile(TSide::Target, home.FilePath(QStringLiteral("load.sql")));
    // Three tabs in creation order: a query, a file titled by its file name, and a statement
    // titled by its SQL. Only RunSql hands SQL to the runner.
    manager.RunSql(TSide::Source, QStringLiteral("select 1"));
    EXPECT_EQ(Tabs().tabText(0), QStringLiteral("Source PostgreSQL: Query"));
    EXPECT_EQ(Tabs().tabText(1), QStringLiteral("Target PostgreSQL: load.sql"));
    EXPECT_EQ(Tabs().tabText(2), QStringLiteral("Source PostgreSQL: select 1"));
    EXPECT_EQ(ranSql, QStringList{QStringLiteral("select 1")});
    EXPECT_FALSE(Tabs().isHidden());

    TMDIPager& pager = form->Pager();
    // Closing tab 0, which has no tab before it, activates the last tab, select 1, now at index 1.
    pager.SetPopupIndex(0);
    pager.CloseTab();
    ASSERT_EQ(Tabs().count(), 2);
    EXPECT_EQ(Tabs().currentIndex(), 1);
    EXPECT_EQ(ActiveCaption(), QStringLiteral("Source PostgreSQL: select 1"));

    manager.OpenQuery(TSide::Target);
    // Closing tab 1 activates the tab before it, load.sql at index 0, although the new Target
    // query was the active one.
    pager.SetPopupIndex(1);
    pager.CloseTab();
    ASSERT_EQ(Tabs().count(), 2);
    EXPECT_EQ(Tabs().currentIndex(), 0);
    EXPECT_EQ(ActiveCaption(), QStringLiteral("Target PostgreSQL: load.sql"));
}

TEST_F(MainFormTest, RenameChangesTabAndWindowUnlessBlank) {
    form->Logon();
    uitest::ShowAndWait(*form);
    form->FormManager().OpenQuery(TSide::Source);
    TMDIPager& pager = form->Pager();
    // Blank input keeps the old name; anything else is used exactly as typed, surrounding spaces
    // included.
    const struct {
        QString Typed;
        QString Expected;
    } cases[] = {{QStringLiteral("   "), QStringLiteral("Source PostgreSQL: Query")},
                 {QStringLiteral(" Orders "), QStringLiteral(" Orders ")}};
    for (const auto& c : cases) {
        QString shownName;
        // WhenModal answers the rename dialog when it opens. It records the current name the
        // dialog shows, types the new one and accepts.
        uitest::WhenModal("TTabRenameDlg", [&](QWidget& dialog) {
            shownName = dialog.findChild<QLabel*>(QStringLiteral("lblCurrentName"))->text();
            dialog.findChild<QLineEdit*>(QStringLiteral("edtNewName"))->setText(c.Typed);
            static_cast<QDialog&>(dialog).accept();
        });
        const QString before = Tabs().tabText(0);
        // The popup index picks the tab the rename acts on, as a context menu on that tab would.
        pager.SetPopupIndex(0);
        pager.RenameTab();
        EXPECT_EQ(shownName, before);
        EXPECT_EQ(Tabs().tabText(0), c.Expected);
        // The tab text and the child window's title change together.
        EXPECT_EQ(pager.ChildOfTab(0)->windowTitle(), c.Expected);
    }
}

TEST_F(MainFormTest, AChildThatCannotBeMadeAddsNoTab) {
    form->Logon();
    failCreate = true;
    EXPECT_EQ(form->FormManager().OpenQuery(TSide::Source), nullptr);
    EXPECT_EQ(Tabs().count(), 0);
    ASSERT_EQ(notifier.Entries.size(), 1);
    EXPECT_EQ(notifier.Last().Title, QStringLiteral("System Error"));
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("Form create error, please send mail to support@tarnlight.example!"));
}

TEST_F(MainFormTest, ViewTableDataNeedsATableOrViewNode) {
    form->Logon();
    QTreeWidget* tree = form->findChild<QTreeWidget*>(QStringLiteral("tvSourceDB"));
    // The Tables folder is not itself a table, so double-clicking it only reports a message.
    QTreeWidgetItem* tables = tree->topLevelItem(0)->child(0);
    tree->setCurrentItem(tables);
    Q_EMIT tree->itemDoubleClicked(tables, 0);
    ASSERT_EQ(notifier.Entries.size(), 1);
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("Please select a PostgreSQL table or view."));

    // A hand-added child under Tables counts as a table. Double-clicking it runs a select with
    // schema and name quoted, which keeps the space in the name intact.
    auto* table = new QTreeWidgetItem(tables, {QStringLiteral("Order Items")});
    tree->setCurrentItem(table);
    Q_EMIT tree->itemDoubleClicked(table, 0);
    EXPECT_EQ(ranSql, QStringList{QStringLiteral("select * from \"public\".\"Order Items\"")});
    EXPECT_EQ(Tabs().tabText(0), QStringLiteral("Source PostgreSQL: select * from \"public\".\"Order Items\""));
}

// Each session action asks for its own kind of file and hands it to the wizard of its kind.
TEST_F(MainFormTest, SessionActionsOpenTheirKindOfFile) {
    form->Logon();
    QStringList opened;
    // The wizard runner is replaced, so the test sees the wizard type and file instead of a wizard
    // opening.
    form->SetWizardRunner([&](TMainForm&, const QString& type, const QString& file) { opened << type + u'|' + file; });
    const struct {
        const char* Action;
        const char* Filter;
        const char* Ext;
        const char* Type;
    } cases[] = {
        {"actTableToTableSession", "Import Table Session File (*.uld)|*.uld", "uld", "TableToTable"},
        {"actQueryToTableSession", "Import Qeury Session File (*.ulq)|*.ulq", "ulq", "QueryToTable"},
        {"actTablesToTableSession", "Import Similar Tables Session File (*.uls)|*.uls", "uls", "TableSetToTable"},
        {"actTablesToTablesSession", "Import All Tables Session File (*.ula)|*.ula", "ula", "TableSetToTableSet"},
    };
    for (const auto& c : cases) {
        // The notifier hands queued file names to OpenFileName calls in order, and records each
        // call's filter text and default extension.
        notifier.Files.enqueue(QStringLiteral("/data/s.") + QString::fromUtf8(c.Ext));
        form->Action(QString::fromUtf8(c.Action))->trigger();
        EXPECT_EQ(notifier.Last().Call, QStringLiteral("OpenFileName"));
        EXPECT_EQ(notifier.Last().Text, QString::fromUtf8(c.Filter));
        EXPECT_EQ(notifier.Last().DefaultExt, QString::fromUtf8(c.Ext));
        EXPECT_EQ(opened.takeLast(), QString::fromUtf8(c.Type) + QStringLiteral("|/data/s.") + QString::fromUtf8(c.Ext));
    }
    // The file queue is empty now, so the prompt yields no file.
    form->Action(QStringLiteral("actTableToTableSession"))->trigger();  // cancelled: nothing runs
    EXPECT_TRUE(opened.isEmpty());
}

// Without the application's session object factory there are no wizards to open.
TEST_F(MainFormTest, WizardsWithoutSessionFactorySaySoPlainly) {
    form->Logon();
    // The global session factory is left unset here, so the action reports a message instead of
    // opening a wizard.
    form->Action(QStringLiteral("actTableToTable"))->trigger();
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("The conversion wizards are not available in this version."));
}

// Each wizard action opens its wizard on its first page over the main window; a session
// action opens it on the summary page; the wizard is gone when it closes.
TEST_F(MainFormTest, WizardActionsOpenTheirWizards) {
    form->Logon();
    TDBToDBSessionObjectFactory sessions;
    // Setting the global makes the wizards available. The guard object resets it to null at the
    // end of the test, however the test ends.
    TConvertGlobalStore::SessionObjectFactory = &sessions;
    struct TRestore {
        ~TRestore() { TConvertGlobalStore::SessionObjectFactory = nullptr; }
    } restore;
    const struct {
        const char* Action;
        const char* Page;
    } cases[] = {
        {"actTableToTable", "TOpenTableDlg"},
        {"actQueryToTable", "TOpenQueryDlg"},
        {"actTablesToTable", "TSelectSourceDBSchemaDlg"},
        {"actTablesToTables", "TSelectSourceDBSchemaDlg"},
        {"actTableToTableSession", "TPreviewSummaryDlg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        // A session file from the examples answers the session action's file prompt; the other
        // actions leave it unused, and it is cleared after each case.
        notifier.Files.enqueue(QStringLiteral(TARNLIGHT_EXAMPLES_DIR "/customers.uld"));
        QString shown;
        QWidget* over = nullptr;
        // The open wizard page is identified by object name and parent. Pressing Cancel closes it,
        // so the trigger below returns.
        uitest::WhenModal("TWizardDlg", [&](QWidget& page) {
            shown = page.objectName();
            over = page.parentWidget();
            static_cast<TWizardDlg&>(page).CancelButton().click();
        });
        form->Action(QString::fromLatin1(c.Action))->trigger();
        EXPECT_EQ(shown, QString::fromLatin1(c.Page));
        EXPECT_EQ(over, form.get());
        // No TWizardDlg remains among the form's children after the wizard closes.
        EXPECT_TRUE(form->findChildren<TWizardDlg*>().isEmpty());
        notifier.Files.clear();
    }
}

// The pages' SQL goes to a window of its own on the page's side, over the wizard, where it
// can be read and cancelled; no tab opens behind the wizard.
TEST_F(MainFormTest, WizardPagesShowSqlOnTheirSide) {
    form->Logon();
    const TWizardServices services = form->WizardServices();
    // The services refer to the form's own notifier, not to a copy of it.
    EXPECT_EQ(&services.Notifier, &notifier);

    QString title;
    qsizetype rows = -1;
    // The third argument waits until the SQL window is no longer busy, so the row count is read
    // after the statement has run.
    uitest::WhenModal(
        "TSqlForm",
        [&](QWidget& window) {
            title = window.windowTitle();
            rows = static_cast<TSqlForm&>(window).Model().rowCount();
            window.close();
        },
        [](QWidget& window) { return !static_cast<TSqlForm&>(window).IsBusy(); });
    // The statement runs in a modal window on the target side, outside the tab pager and without
    // the recording runner.
    services.ShowSqlModal(TWizardServices::TSide::Target, QStringLiteral("select 3 as n"));
    EXPECT_EQ(title, QStringLiteral("Target PostgreSQL: select 3 as n"));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(Tabs().count(), 0);
    EXPECT_TRUE(ranSql.isEmpty());
}

// The start dialog comes once after the first logon at start, never when turned off, and the
// "Select Task" button shows it regardless.
TEST_F(MainFormTest, StartDialogOncePerRunUnlessTurnedOff) {
    // Each pass builds its own main window with its own counting dialog factory, so both counts
    // start at zero.
    for (const bool notShow : {false, true}) {
        TAppSettings::SetNotShowLaunch(notShow);
        auto dialogsOwned = std::make_unique<TTestDialogFactory>(source, target);
        TTestDialogFactory& counted = *dialogsOwned;
        TMainForm window(source, target, notifier, std::move(dialogsOwned), nullptr);
        uitest::ShowAndWait(window);
        ASSERT_TRUE(uitest::WaitFor([&] { return counted.LogonCount == 1; }));
        // Pending events are processed, so a start dialog requested after the logon has been
        // counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(counted.StartCount, notShow ? 0 : 1) << notShow;
        window.Logoff();
        // A second logon in the same run does not show the start dialog again.
        window.Logon();
        EXPECT_EQ(counted.StartCount, notShow ? 0 : 1) << notShow;
        // The button asks for the start dialog whatever the setting.
        window.findChild<QToolButton*>(QStringLiteral("btnTaskList"))->click();
        EXPECT_EQ(counted.StartCount, notShow ? 1 : 2) << notShow;
        window.Logoff();
    }
    // Restores the setting for later tests.
    TAppSettings::SetNotShowLaunch(false);
}

TEST(MainFormCaption, PartsThatAreNotSetAreLeftOut) {
    // With the source description empty, only the space after the source label and the two-space
    // separator remain, three spaces in all before Target.
    EXPECT_EQ(TMainForm::LogonCaption(QStringLiteral("PostgreSQL"), QString(), QStringLiteral("Oracle"),
                                      QStringLiteral("scott@db:1521:ORCL")),
              QStringLiteral("Tarnlight -- Source PostgreSQL:   Target Oracle: scott@db:1521:ORCL"));
}

}  // namespace
