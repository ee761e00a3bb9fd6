#include "UiTestSupport.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UNameValueList.h"
#include "db/UDBHelper.h"
#include "db/UStatementSavepoint.h"
#include "session/URewrittenTables.h"
#include "support/OracleRules.h"
#include "support/TestSupport.h"
#include "ui/tools/UPanDBGrid.h"
#include "ui/tools/USqlForm.h"
#include "ui/tools/USqlMruList.h"
#include "ui/tools/USqlResultModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// QScintilla's headers use the signals and slots keywords, which this program switches off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots

namespace {

// A source-side SQL window on the throwaway server; each test works in a schema of its own.
class SqlFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        pg = testsupport::TestPgServer();
        if (!pg) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
        TNameValueList params;
        params.SetValue(QStringLiteral("postgres_server"), pg->Host);
        params.SetValue(QStringLiteral("postgres_port"), QString::number(pg->Port));
        params.SetValue(QStringLiteral("postgres_database"), pg->Database);
        params.SetValue(QStringLiteral("postgres_username"), pg->User);
        params.SetValue(QStringLiteral("postgres_password"), pg->Password);
        ASSERT_TRUE(factory.GetLogon()->LogonFromParams(params));
        schema = QStringLiteral("sqlform_") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()).toLower();
        Exec(QStringLiteral("drop schema if exists %1 cascade; create schema %1; "
                            "create table %1.t (a int primary key, b varchar(20), c text, d bytea); "
                            "insert into %1.t select g, 'x' || g, 'text ' || g, '\\x0aff'::bytea from generate_series(1, 25) g")
                 .arg(schema));
        form = std::make_unique<TSqlForm>(notifier);
        form->SetFactory(factory);
        form->resize(1000, 700);
    }

    void TearDown() override {
        if (!form) return;
        form.reset();
        Exec(QStringLiteral("drop schema if exists %1 cascade").arg(schema));
    }

    void Exec(const QString& sql) { TUniSqlExecutor(&factory.GetConnection()).Execute(sql); }

    QString Sql(const QString& text) const { return QString(text).replace(QStringLiteral("$s"), schema); }

    void Run(const QString& text) {
        form->SetSqlText(Sql(text));
        form->RunSql();
    }

    QStringList InfoLines() const { return form->InfoText().split(u'\n'); }

    testsupport::TempHome home;
    std::optional<testsupport::PgServer> pg;
    TDBObjectFactory factory{QStringLiteral("Postgres")};
    uitest::TRecordingNotifier notifier;
    std::unique_ptr<TSqlForm> form;
    QString schema;
};

// A connection of the test's own, standing for every other session on the server.
std::unique_ptr<TDBConnection> Watcher(const testsupport::PgServer& pg) {
    auto watcher = TDBObjectFactory::NewConnection(QStringLiteral("Postgres"));
    watcher->SetServer(pg.Host);
    watcher->SetPort(pg.Port);
    watcher->SetDatabase(pg.Database);
    watcher->SetUserName(pg.User);
    watcher->SetPassword(pg.Password);
    watcher->Open();
    return watcher;
}

QString FirstValue(TDBConnection& connection, const QString& sql) {
    TDBQuery query(connection);
    query.SetSQL(sql);
    query.Open();
    return query.Eof() ? QString() : query.Value(0);
}

const QRegularExpression kSeconds(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));

TEST_F(SqlFormTest, QueryShowsItsRowsWithCountAndScriptReportsAffectedRows) {
    uitest::ShowAndWait(*form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Query"));
    form->SetSqlText(Sql(QStringLiteral("select a, b, c from $s.t order by a")));
    form->Editor().setFocus();
    // F8 and F5 both run.
    QTest::keyClick(&form->Editor(), Qt::Key_F8);
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    EXPECT_EQ(form->Model().rowCount(), 25);
    const QString status = form->StatusText();
    ASSERT_TRUE(status.startsWith(QStringLiteral("25 record(s)  "))) << status.toStdString();
    ASSERT_TRUE(status.endsWith(QStringLiteral(" second(s)"))) << status.toStdString();
    EXPECT_TRUE(kSeconds.match(status.mid(14).chopped(10)).hasMatch()) << status.toStdString();
    EXPECT_EQ(form->Model().headerData(0, Qt::Vertical).toInt(), 1);
    for (int c = 0; c < form->Model().columnCount(); ++c) EXPECT_LE(form->Grid().columnWidth(c), 200);
    uitest::Screenshot(*form, QStringLiteral("sql-query"));

    form->SetSqlText(Sql(QStringLiteral("update $s.t set b = b where a <= 10")));
    QTest::keyClick(&form->Editor(), Qt::Key_F5);
    EXPECT_FALSE(form->GridShown());
    ASSERT_EQ(InfoLines().size(), 2) << form->InfoText().toStdString();
    EXPECT_EQ(InfoLines()[0], QStringLiteral("10 Affected"));
    EXPECT_TRUE(InfoLines()[1].endsWith(QStringLiteral(" seconds. ")));
    EXPECT_TRUE(kSeconds.match(InfoLines()[1].chopped(10)).hasMatch()) << InfoLines()[1].toStdString();
    EXPECT_EQ(form->InfoColor(), QColor(Qt::black));

    // Only the selection runs.
    form->SetSqlText(Sql(QStringLiteral("delete from $s.t;\nselect b from $s.t where a < 4")));
    form->Editor().setSelection(1, 0, 1, form->Editor().text(1).size());
    form->RunSql();
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    EXPECT_EQ(form->Model().rowCount(), 3);
    EXPECT_EQ(form->Model().columnCount(), 1);

    // A script: the rows of every statement add up.
    Run(QStringLiteral("insert into $s.t values (100, 'y');\ninsert into $s.t select g, 'z' from generate_series(101, 103) g;\n"
                       "delete from $s.t where a >= 100"));
    EXPECT_FALSE(form->GridShown());
    EXPECT_EQ(InfoLines().value(0), QStringLiteral("8 Affected")) << form->InfoText().toStdString();
}

TEST_F(SqlFormTest, ErrorsShowInRedWithTheServersMessageAndWhereItIs) {
    uitest::ShowAndWait(*form);
    Run(QStringLiteral("select a,\n  nosuch from $s.t"));
    EXPECT_FALSE(form->GridShown());
    EXPECT_EQ(form->InfoColor(), QColor(Qt::red));
    const QStringList lines = InfoLines();
    ASSERT_GE(lines.size(), 4) << form->InfoText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("ERROR:  column \"nosuch\" does not exist"));
    EXPECT_EQ(lines[1], QStringLiteral("Line 2, column 3"));
    EXPECT_EQ(lines[2], QStringLiteral("0 Affected"));
    int line = -1, index = -1;
    form->Editor().getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 2);
    uitest::Screenshot(*form, QStringLiteral("sql-error"));

    // In a script the statements before the failing one stay applied and the later ones never run.
    Run(QStringLiteral("insert into $s.t values (100, 'y');\nupdate $s.t\n   set nosuch = 1;\ndelete from $s.t"));
    EXPECT_EQ(form->InfoColor(), QColor(Qt::red));
    EXPECT_TRUE(form->InfoText().contains(QStringLiteral("column \"nosuch\" of relation \"t\" does not exist")))
        << form->InfoText().toStdString();
    EXPECT_TRUE(form->InfoText().contains(QStringLiteral("Line 3, column 8"))) << form->InfoText().toStdString();
    EXPECT_TRUE(form->InfoText().contains(QStringLiteral("\n1 Affected\n"))) << form->InfoText().toStdString();
    Run(QStringLiteral("select count(*) from $s.t"));
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("26"));
}

// A script that ends in a query runs the rest and then shows the query's rows.
TEST_F(SqlFormTest, AScriptEndingInAQueryShowsItsRows) {
    Run(QStringLiteral("delete from $s.t where a = 1;\ninsert into $s.t values (100, 'y'); select count(*) from $s.t"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("25"));
    EXPECT_TRUE(form->StatusText().startsWith(QStringLiteral("1 record(s)  "))) << form->StatusText().toStdString();

    Run(QStringLiteral("delete from $s.t where a = 2;\nselect a,\n nosuch from $s.t"));
    EXPECT_FALSE(form->GridShown());
    EXPECT_TRUE(form->InfoText().contains(QStringLiteral("\nLine 3, column 2\n"))) << form->InfoText().toStdString();
    Run(QStringLiteral("select count(*) from $s.t"));
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("24"));
}

TEST_F(SqlFormTest, DefinesReplaceAndMacrosAskForTheirValues) {
    Run(QStringLiteral("DEFINE tab = $s.t\nselect count(*) from &&tab"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("25"));
    EXPECT_TRUE(notifier.Entries.isEmpty());

    // &&a is defined, &&ab is not: only ab is asked for.
    notifier.Texts.enqueue(QStringLiteral("second"));
    Run(QStringLiteral("DEFINE a=first\nselect '&&a' as x, '&&ab' as y"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    ASSERT_EQ(notifier.Entries.size(), 1);
    EXPECT_EQ(notifier.Last().Call, QStringLiteral("InputText"));
    EXPECT_EQ(notifier.Last().Title, QStringLiteral("Set Value"));
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("Enter value for \"ab\""));
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("first"));
    EXPECT_EQ(form->Model().Value(0, 1).Text, QStringLiteral("second"));

    // A cancelled prompt leaves the macro empty, and the statement still runs.
    Run(QStringLiteral("select 'v&&m' as x"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("v"));
}

TEST_F(SqlFormTest, PivotAndPragmaAreNeverCounted) {
    EXPECT_TRUE(TSqlForm::IsQueryText(QStringLiteral("  SELECT 1")));
    EXPECT_TRUE(TSqlForm::IsQueryText(QStringLiteral("pragma x")));
    EXPECT_FALSE(TSqlForm::IsQueryText(QStringLiteral("with q as (select 1) select * from q")));
    EXPECT_FALSE(TSqlForm::MayCountQuery(QStringLiteral("select * from t pivot (x)")));
    EXPECT_FALSE(TSqlForm::MayCountQuery(QStringLiteral("pragma x")));
    EXPECT_FALSE(TSqlForm::MayCountQuery(QStringLiteral("select * from pivots")));  // any " pivot" counts
    EXPECT_TRUE(TSqlForm::MayCountQuery(QStringLiteral("select * from t")));
    Run(QStringLiteral("select a as \" pivot\" from $s.t"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    EXPECT_FALSE(form->RecordCounting());
    EXPECT_TRUE(form->StatusText().endsWith(QStringLiteral(" second(s)")));
    EXPECT_FALSE(form->StatusText().contains(QStringLiteral("record(s)")));
}

// The statement runs off the window thread: meanwhile the window refuses to close, and the
// cancel button stops the statement on the server.
TEST_F(SqlFormTest, CancelStopsALongStatementAndCloseIsRefusedMeanwhile) {
    uitest::ShowAndWait(*form);
    // The window runs on a connection of its own: it is found by what it waits for (its
    // statement text there is the cursor's FETCH).
    auto watcher = TDBObjectFactory::NewConnection(QStringLiteral("Postgres"));
    watcher->SetServer(pg->Host);
    watcher->SetPort(pg->Port);
    watcher->SetDatabase(pg->Database);
    watcher->SetUserName(pg->User);
    watcher->SetPassword(pg->Password);
    watcher->Open();
    TDBQuery sleeping(*watcher);
    sleeping.SetSQL(QStringLiteral("select count(*) from pg_stat_activity where pid <> pg_backend_pid() and "
                                   "datname = current_database() and wait_event = 'PgSleep'"));

    bool refused = false;
    bool wasBusy = false;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        sleeping.Open();
        if (sleeping.Value(0) != u"1") return;
        timer.stop();
        wasBusy = form->IsBusy();
        refused = !form->close();
        QTest::mouseClick(&form->CancelButton(), Qt::LeftButton);
    });
    timer.start();
    Run(QStringLiteral("select pg_sleep(30)"));
    EXPECT_TRUE(wasBusy);
    EXPECT_TRUE(refused);
    ASSERT_FALSE(notifier.Entries.isEmpty());
    // Closing offers to cancel the statement; answered No, nothing changes.
    EXPECT_EQ(notifier.Last().Call, QStringLiteral("Question"));
    EXPECT_EQ(notifier.Last().Text,
              QStringLiteral("A statement is still running in \"Query\".\r\nCancel it and close the window?"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->IsBusy());
    EXPECT_FALSE(form->GridShown());
    EXPECT_EQ(form->InfoColor(), QColor(Qt::red));
    EXPECT_TRUE(form->InfoText().contains(QStringLiteral("canceling statement due to user request")))
        << form->InfoText().toStdString();

    // The connection goes on working.
    Run(QStringLiteral("select count(*) from $s.t"));
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("25"));
}

// While a statement runs in one window, every other window and message box answers its
// keys; closing the running window offers to cancel the statement, then closes it.
TEST_F(SqlFormTest, ClosingDuringAStatementCancelsItAndOtherWindowsKeepAnswering) {
    uitest::ShowAndWait(*form);
    auto watcher = Watcher(*pg);
    TDBQuery sleeping(*watcher);
    sleeping.SetSQL(QStringLiteral("select count(*) from pg_stat_activity where pid <> pg_backend_pid() and "
                                   "datname = current_database() and wait_event = 'PgSleep'"));
    TSqlForm other(notifier);
    other.SetFactory(factory);
    uitest::ShowAndWait(other);
    bool boxAnswered = false, closeRefused = false;
    QString typed;
    bool closedSignal = false;
    QObject::connect(form.get(), &TSqlForm::Closed, [&] { closedSignal = true; });
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        sleeping.Open();
        if (sleeping.Value(0) != u"1") return;
        timer.stop();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tarnlight"), QStringLiteral("Something else"), QMessageBox::Ok);
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        boxAnswered = !box.isVisible();
        other.Editor().setFocus();
        QTest::keyClicks(&other.Editor(), QStringLiteral("select 2"));
        typed = other.SqlText();
        notifier.Answers.enqueue(TMessageNotifier::TAnswer::Yes);
        closeRefused = !form->close();
    });
    timer.start();
    Run(QStringLiteral("select pg_sleep(31)"));
    EXPECT_TRUE(boxAnswered);
    EXPECT_EQ(typed, QStringLiteral("select 2"));
    EXPECT_TRUE(closeRefused) << "the window closes only once the statement has ended";
    EXPECT_TRUE(form->InfoText().contains(QStringLiteral("canceling statement due to user request")))
        << form->InfoText().toStdString();
    EXPECT_TRUE(uitest::WaitFor([&] { return closedSignal; }));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SqlFormTest, CopyFollowsTheModeTheLastClickChose) {
    uitest::ShowAndWait(*form);
    Run(QStringLiteral("select a, b from $s.t where a <= 3 order by a"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    TPanDBGrid& grid = form->Grid();
    EXPECT_EQ(grid.SelectionText(), QString());  // nothing chosen yet

    // The clicks choose the modes.
    QHeaderView* columns = grid.horizontalHeader();
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {}, QPoint(columns->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(grid.SelectOptions().Mode(), TDBGridSelectOptions::TMode::Column);
    EXPECT_EQ(grid.SelectOptions().SelectedColumn(), 1);
    QHeaderView* rows = grid.verticalHeader();
    Q_EMIT rows->sectionPressed(1);  // a click on a row number (offscreen clicks do not reach it)
    EXPECT_EQ(grid.SelectOptions().Mode(), TDBGridSelectOptions::TMode::Row);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(form->Model().index(2, 1)).center());
    EXPECT_EQ(grid.SelectOptions().Mode(), TDBGridSelectOptions::TMode::Cell);
    QTest::mouseClick(grid.findChild<QAbstractButton*>(), Qt::LeftButton);  // the corner
    EXPECT_EQ(grid.SelectOptions().Mode(), TDBGridSelectOptions::TMode::All);

    struct TCase {
        const char* Name;
        std::function<void()> Choose;
        QString Expected;
    };
    const TCase cases[] = {
        {"column", [&] { grid.SelectOptions().SelectColumn(1); }, QStringLiteral("b\r\nx1\r\nx2\r\nx3\r\n")},
        {"row", [&] { grid.SelectOptions().SelectRow(1); }, QStringLiteral("2\tx2")},
        {"cell", [&] { grid.SelectOptions().SelectCell(1, 2); }, QStringLiteral("x3")},
        {"all", [&] { grid.SelectOptions().SelectAll(); }, QStringLiteral("a\tb\r\n1\tx1\r\n2\tx2\r\n3\tx3\r\n")},
    };
    for (const auto& c : cases) {
        c.Choose();
        EXPECT_EQ(grid.SelectionText(), c.Expected) << c.Name;
        grid.CopySelection();
        EXPECT_EQ(QApplication::clipboard()->text(), c.Expected) << c.Name;
    }
    // An empty result copies nothing.
    Run(QStringLiteral("select a, b from $s.t where a < 0"));
    form->Grid().SelectOptions().SelectAll();
    EXPECT_EQ(form->Grid().SelectionText(), QString());
}

TEST_F(SqlFormTest, RowsAreReadAsTheGridNeedsThem) {
    Run(QStringLiteral("select g, 'row ' || g from generate_series(1, 1000) g"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    TSqlResultModel& model = form->Model();
    // Counted as the rows arrive: at least the rows read, until the cursor is read to its end.
    EXPECT_TRUE(form->StatusText().startsWith(QString::number(TSqlResultModel::FetchStep) + QStringLiteral("+ record(s)  ")))
        << form->StatusText().toStdString();
    EXPECT_EQ(form->RecordCount(), -1);
    EXPECT_EQ(model.rowCount(), TSqlResultModel::FetchStep);
    ASSERT_TRUE(model.canFetchMore());
    // Read off the window thread: the rows are shown once they have arrived.
    model.fetchMore();
    EXPECT_FALSE(model.canFetchMore()) << "one read at a time";
    ASSERT_TRUE(uitest::WaitFor([&] { return model.rowCount() == 2 * TSqlResultModel::FetchStep; }));
    EXPECT_EQ(model.Value(2 * TSqlResultModel::FetchStep - 1, 0).Text, QString::number(2 * TSqlResultModel::FetchStep));
    // Copying everything reads the rest.
    form->Grid().SelectOptions().SelectColumn(0);
    EXPECT_EQ(form->Grid().SelectionText().count(QStringLiteral("\r\n")), 1001);
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_FALSE(model.canFetchMore());
    EXPECT_TRUE(form->StatusText().startsWith(QStringLiteral("1000 record(s)  "))) << form->StatusText().toStdString();
    EXPECT_EQ(form->RecordCount(), 1000);
}

TEST_F(SqlFormTest, AClickOnATextOrBytesCellShowsItsValue) {
    uitest::ShowAndWait(*form);
    Run(QStringLiteral("select a, c, d from $s.t where a = 7"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    for (const auto& [column, expected] : {std::pair{1, QStringLiteral("text 7")}, std::pair{2, QStringLiteral("0AFF")}}) {
        QString shown;
        QString caption;
        uitest::WhenModal("TTextViewerForm", [&](QWidget& viewer) {
            caption = viewer.windowTitle();
            shown = viewer.findChild<QPlainTextEdit*>(QStringLiteral("memLog"))->toPlainText();
            static_cast<QDialog&>(viewer).reject();
        });
        TPanDBGrid& grid = form->Grid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(form->Model().index(0, column)).center());
        EXPECT_EQ(caption, QStringLiteral("Text"));
        EXPECT_EQ(shown, expected);
    }
}

// Edits are kept in the grid until posted; the post updates each edited row by its key, all
// or nothing, and the rows still to read stay readable.
TEST_F(SqlFormTest, EditsArePostedByTheKeyAndReadBack) {
    Exec(Sql(QStringLiteral("insert into $s.t select g, 'x' || g from generate_series(26, 1000) g")));
    Run(QStringLiteral("select a, b, d from $s.t order by a"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    TSqlResultModel& model = form->Model();
    ASSERT_TRUE(model.EditTarget().Refusal.isEmpty()) << model.EditTarget().Refusal.toStdString();
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);  // bytes are not edited
    ASSERT_TRUE(model.setData(model.index(1, 1), QStringLiteral("edited")));
    ASSERT_TRUE(model.setData(model.index(2, 0), QStringLiteral("2")));  // a key that exists already
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("edited"));

    // The duplicate key fails the post: nothing is written, the edits stay.
    form->PostEdits();
    EXPECT_TRUE(model.HasEdits());
    EXPECT_EQ(form->InfoColor(), QColor(Qt::red));
    EXPECT_TRUE(form->InfoText().contains(QStringLiteral("duplicate key"))) << form->InfoText().toStdString();
    EXPECT_TRUE(form->StatusText().contains(QStringLiteral("duplicate key"))) << form->StatusText().toStdString();

    ASSERT_TRUE(model.setData(model.index(2, 0), QStringLiteral("3")));  // back to what it was
    form->PostEdits();
    EXPECT_FALSE(model.HasEdits()) << form->InfoText().toStdString();
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("edited"));
    // The result goes on reading after the post.
    model.FetchAll();
    EXPECT_EQ(model.rowCount(), 1000);

    Run(QStringLiteral("select b from $s.t where a = 2"));
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("edited"));
    // Posted into the window's transaction: nobody else sees it before Commit.
    EXPECT_TRUE(form->HasPendingWork());
    const QString edited = Sql(QStringLiteral("select b from $s.t where a = 2"));
    TDBQuery other(factory.GetConnection());
    other.SetSQL(edited);
    other.Open();
    EXPECT_EQ(other.Value(0), QStringLiteral("x2"));
    other.Close();
    form->Commit();
    other.Open();
    EXPECT_EQ(other.Value(0), QStringLiteral("edited"));
}

TEST_F(SqlFormTest, AResultThatIsNotOneTableByItsKeyRefusesEdits) {
    Exec(Sql(QStringLiteral("create table $s.nokey (a int, b text); insert into $s.nokey values (1, 'x')")));
    const struct {
        const char* Sql;
        const char* Refusal;
    } cases[] = {
        {"select a, b from $s.nokey", "This result cannot be edited: the table \"nokey\" has no primary key."},
        {"select b from $s.t", "This result cannot be edited: the key column \"a\" is not in the result."},
        {"select t.a, n.b from $s.t t join $s.nokey n on n.a = t.a", "This result cannot be edited: it does not come from a single table."},
    };
    for (const auto& c : cases) {
        Run(QString::fromUtf8(c.Sql));
        ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
        EXPECT_EQ(form->Model().EditTarget().Refusal, QString::fromUtf8(c.Refusal)) << c.Sql;
        EXPECT_FALSE(form->Model().setData(form->Model().index(0, 0), QStringLiteral("9"))) << c.Sql;
    }
    // Pasting into such a result says why.
    form->Grid().setCurrentIndex(form->Model().index(0, 0));
    QApplication::clipboard()->setText(QStringLiteral("9"));
    form->findChild<QAction*>(QStringLiteral("actPasteGrid"))->trigger();
    ASSERT_FALSE(notifier.Entries.isEmpty());
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("This result cannot be edited: it does not come from a single table."));
}

// The wizard pages show a table's rows in a window of its own that stays until closed.
TEST_F(SqlFormTest, RunModalRunsThenShowsTheWindowModally) {
    form->SetSqlText(Sql(QStringLiteral("select a from $s.t")));
    int rows = -1;
    bool modal = false;
    // Shown while it runs (so it can be cancelled); checked once the run has ended.
    uitest::WhenModal(
        "TSqlForm",
        [&](QWidget& window) {
            modal = window.isWindow() && window.isModal();
            rows = form->Model().rowCount();
            window.close();
        },
        [](QWidget& window) { return !static_cast<TSqlForm&>(window).IsBusy(); });
    form->RunModal();
    EXPECT_TRUE(modal);
    EXPECT_EQ(rows, 25);
    EXPECT_TRUE(form->GridShown());
}

TEST_F(SqlFormTest, OpenedAndSavedFilesJoinTheRecentList) {
    // An empty editor saves nothing.
    form->SetSqlText(QString());
    form->SaveFile();
    EXPECT_TRUE(notifier.Entries.isEmpty());

    const QString saved = home.FilePath(QStringLiteral("saved.sql"));
    form->SetSqlText(QStringLiteral("select 1"));
    notifier.Files.enqueue(saved);
    form->SaveFile();
    EXPECT_EQ(testsupport::ReadAll(saved), QByteArray("select 1"));
    ASSERT_EQ(notifier.Entries.size(), 2);
    EXPECT_EQ(notifier.Entries[0].Call, QStringLiteral("SaveFileName"));
    EXPECT_EQ(notifier.Entries[0].Text, QStringLiteral("Sql file (*.sql)|*.sql"));
    EXPECT_EQ(notifier.Entries[0].DefaultExt, QStringLiteral("sql"));
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("Sql File \"") + saved + QStringLiteral("\" Saved"));

    const QString opened = home.FilePath(QStringLiteral("opened.sql"));
    testsupport::WriteAll(opened, "select 2");
    notifier.Files.enqueue(opened);
    form->OpenFile();
    EXPECT_EQ(form->SqlText(), QStringLiteral("select 2"));
    EXPECT_EQ(TSqlMruList().Items(), (QStringList{opened, saved}));
}

// Window A shows a result still being read while window B changes the table: B's change is
// B's alone until B commits, nobody's transaction is left open by reading, and the shared
// connection of the side (the object trees', the conversion's) takes part in neither.
TEST_F(SqlFormTest, EachWindowKeepsItsChangesInItsOwnTransactionUntilCommit) {
    auto watcher = Watcher(*pg);
    Exec(Sql(QStringLiteral("insert into $s.t select g, 'x' || g from generate_series(26, 1000) g")));
    Run(QStringLiteral("select a, b from $s.t order by a"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    ASSERT_TRUE(form->Model().canFetchMore());
    const QString openTransactions = QStringLiteral(
        "select count(*) from pg_stat_activity where datname = current_database() and state like 'idle in transaction%'");
    // Reading holds no transaction open, neither on the window's connection nor the shared one.
    EXPECT_EQ(FirstValue(*watcher, openTransactions), QStringLiteral("0"));
    EXPECT_FALSE(factory.GetConnection().InTransaction());
    EXPECT_FALSE(form->HasPendingWork());

    TSqlForm other(notifier);
    other.SetFactory(factory);
    other.SetSqlText(Sql(QStringLiteral("insert into $s.t values (2000, 'z')")));
    other.RunSql();
    EXPECT_EQ(other.InfoText().section(u'\n', 0, 0), QStringLiteral("1 Affected")) << other.InfoText().toStdString();
    EXPECT_TRUE(other.HasPendingWork());
    EXPECT_TRUE(other.PendingLabelShown());
    EXPECT_TRUE(other.CommitAction().isEnabled());
    const QString row = Sql(QStringLiteral("select count(*) from $s.t where a = 2000"));
    EXPECT_EQ(FirstValue(*watcher, row), QStringLiteral("0"));
    EXPECT_EQ(FirstValue(factory.GetConnection(), row), QStringLiteral("0"));
    EXPECT_FALSE(factory.GetConnection().InTransaction());
    // The window sees its own change.
    other.SetSqlText(row);
    other.RunSql();
    EXPECT_EQ(other.Model().Value(0, 0).Text, QStringLiteral("1"));

    // The reading window reads on and ends its result; the change stays the other window's.
    form->Model().FetchAll();
    EXPECT_EQ(form->Model().rowCount(), 1000);
    Run(QStringLiteral("select 1"));
    EXPECT_EQ(FirstValue(*watcher, row), QStringLiteral("0"));
    EXPECT_TRUE(other.HasPendingWork());

    other.Commit();
    EXPECT_FALSE(other.HasPendingWork());
    EXPECT_FALSE(other.PendingLabelShown());
    EXPECT_EQ(FirstValue(*watcher, row), QStringLiteral("1"));
    EXPECT_EQ(FirstValue(factory.GetConnection(), row), QStringLiteral("1"));
}

// A failing statement is undone alone: what the window ran before it is still there to
// commit, and the window goes on working.
TEST_F(SqlFormTest, AFailingStatementKeepsTheChangesBeforeIt) {
    auto watcher = Watcher(*pg);
    Run(QStringLiteral("insert into $s.t values (100, 'y');\ninsert into $s.t values (1, 'duplicate')"));
    EXPECT_EQ(form->InfoColor(), QColor(Qt::red));
    EXPECT_TRUE(form->HasPendingWork());
    Run(QStringLiteral("select nosuch from $s.t"));
    EXPECT_TRUE(form->HasPendingWork());
    Run(QStringLiteral("insert into $s.t values (101, 'y')"));
    EXPECT_EQ(InfoLines().value(0), QStringLiteral("1 Affected")) << form->InfoText().toStdString();
    form->Commit();
    EXPECT_EQ(FirstValue(*watcher, Sql(QStringLiteral("select count(*) from $s.t where a in (100, 101)"))),
              QStringLiteral("2"));
}

// Closing a window that holds changes asks: Cancel keeps it open, No rolls back, Yes commits.
TEST_F(SqlFormTest, ClosingWithChangesAsksToCommitOrRollBack) {
    auto watcher = Watcher(*pg);
    const QString count = Sql(QStringLiteral("select count(*) from $s.t where a >= 100"));
    const struct {
        TMessageNotifier::TAnswer Answer;
        bool Closed;
        const char* Rows;
    } cases[] = {
        {TMessageNotifier::TAnswer::Cancel, false, "0"},
        {TMessageNotifier::TAnswer::No, true, "0"},
        {TMessageNotifier::TAnswer::Yes, true, "1"},
    };
    for (const auto& c : cases) {
        auto window = std::make_unique<TSqlForm>(notifier);
        window->SetFactory(factory);
        window->setWindowTitle(QStringLiteral("Source PostgreSQL: Query"));
        uitest::ShowAndWait(*window);
        window->SetSqlText(Sql(QStringLiteral("insert into $s.t values (100, 'y')")));
        window->RunSql();
        ASSERT_TRUE(window->HasPendingWork());
        notifier.Entries.clear();
        notifier.Answers.enqueue(c.Answer);
        EXPECT_EQ(window->close(), c.Closed);
        ASSERT_EQ(notifier.Entries.size(), 1);
        EXPECT_EQ(notifier.Last().Call, QStringLiteral("Question"));
        EXPECT_EQ(notifier.Last().Text, QStringLiteral("\"Source PostgreSQL: Query\" holds changes that are not committed.\r\n"
                                                       "Commit them before closing?\r\nNo: they are rolled back."));
        EXPECT_EQ(FirstValue(*watcher, count), QString::fromUtf8(c.Rows));
        if (!c.Closed) window->Rollback();
    }
}

// A query is sent once: the rows are counted as the cursor hands them over, never by running
// the statement again inside a count.
TEST_F(SqlFormTest, AQueryRunsOnceAndIsCountedAsItsRowsArrive) {
    Exec(Sql(QStringLiteral("create sequence $s.calls")));
    Run(QStringLiteral("select nextval('$s.calls') as n from generate_series(1, 3)"));
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    EXPECT_TRUE(form->StatusText().startsWith(QStringLiteral("3 record(s)  "))) << form->StatusText().toStdString();
    EXPECT_EQ(form->RecordCount(), 3);
    auto watcher = Watcher(*pg);
    EXPECT_EQ(FirstValue(*watcher, Sql(QStringLiteral("select last_value from $s.calls"))), QStringLiteral("3"));
}

// Run takes the selection exactly, else the block of lines under the cursor, else everything;
// never nothing.
TEST_F(SqlFormTest, RunTakesTheSelectionElseTheStatementUnderTheCursorElseEverything) {
    uitest::ShowAndWait(*form);
    // Typed over a whole selection: the new text runs.
    form->SetSqlText(Sql(QStringLiteral("select 1 as first")));
    form->Editor().setFocus();
    QTest::keyClick(&form->Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&form->Editor(), Sql(QStringLiteral("select b from $s.t where a = 7")));
    QTest::keyClick(&form->Editor(), Qt::Key_F5);
    ASSERT_TRUE(form->GridShown()) << form->InfoText().toStdString();
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("x7"));

    // Lines 0 and 2-3 are blocks; 1, 4 and 5 are blank.
    const QString text = Sql(QStringLiteral("insert into $s.t values (100, 'a');\n\nupdate $s.t set b = 'u' where a <= 3;\n"
                                            "update $s.t set b = 'v' where a = 4\n\n"));
    form->SetSqlText(text);
    form->Editor().setCursorPosition(0, 3);
    form->RunSql();
    EXPECT_EQ(InfoLines().value(0), QStringLiteral("1 Affected")) << form->InfoText().toStdString();
    form->Editor().setCursorPosition(3, 0);
    form->RunSql();
    EXPECT_EQ(InfoLines().value(0), QStringLiteral("4 Affected")) << form->InfoText().toStdString();
    Run(QStringLiteral("select count(*) from $s.t where b = 'u'"));
    EXPECT_EQ(form->Model().Value(0, 0).Text, QStringLiteral("3"));
    // On a blank line the whole text runs; so does a selection of blanks.
    form->SetSqlText(text + Sql(QStringLiteral("delete from $s.t where a = 100")));
    form->Editor().setCursorPosition(1, 0);
    form->RunSql();
    EXPECT_EQ(form->InfoColor(), QColor(Qt::red)) << "the insert ran again";
    form->SetSqlText(Sql(QStringLiteral("delete from $s.t where a = 100;\n   \n")));
    form->Editor().setSelection(1, 0, 1, 3);
    form->RunSql();
    EXPECT_EQ(InfoLines().value(0), QStringLiteral("1 Affected")) << form->InfoText().toStdString();

    EXPECT_EQ(TSqlForm::StatementLinesAt(QStringLiteral("a\nb\n\nc"), 1), std::make_pair(0, 1));
    EXPECT_EQ(TSqlForm::StatementLinesAt(QStringLiteral("a\nb\n\nc"), 2), std::make_pair(-1, -1));
    EXPECT_EQ(TSqlForm::StatementLinesAt(QStringLiteral("a\nb\n\n"), 0), std::make_pair(-1, -1));
}

}  // namespace

// The statement that posts an edit on an Oracle side is one Oracle takes: names quoted,
// values and keys bound.
TEST(SqlResultModelOracle, PostedEditIsAStatementOracleTakes) {
    const auto helper = TDBObjectFactory::NewDBHelper(QStringLiteral("Oracle"));
    const QString sql = TSqlResultModel::UpdateStatement(*helper, QStringLiteral("HR"), QStringLiteral("ORDER ITEMS"),
                                                         {QStringLiteral("NOTE"), QStringLiteral("Qty")},
                                                         {QStringLiteral("ID"), QStringLiteral("LINE")});
    EXPECT_EQ(sql, QStringLiteral("update \"HR\".\"ORDER ITEMS\" set \"NOTE\" = :v0, \"Qty\" = :v1 "
                                  "where \"ID\" = :k0 and \"LINE\" = :k1"));
    oraclerules::TChecker checker;
    // The table the statement names, as the checker learns tables: from its CREATE.
    ASSERT_TRUE(checker
                    .CheckStatement(QStringLiteral("create table \"HR\".\"ORDER ITEMS\" (\"ID\" number, \"LINE\" number, "
                                                   "\"NOTE\" varchar2(100), \"Qty\" number, primary key (\"ID\", \"LINE\"))"))
                    .isEmpty());
    const QStringList violations = checker.CheckStatement(sql);
    EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString();
    oraclerules::KeepForParse({sql});
}

// What an SQL window and the question before a run send to an Oracle side besides the user's
// statements: Oracle takes them.
TEST(SqlWindowOracle, SavepointsPendingCheckAndCountAreStatementsOracleTakes) {
    const auto helper = TDBObjectFactory::NewDBHelper(QStringLiteral("Oracle"));
    oraclerules::TChecker checker;
    ASSERT_TRUE(checker.CheckStatement(QStringLiteral("create table \"HR\".\"ORDERS\" (\"ID\" number primary key)")).isEmpty());
    const QStringList texts{TStatementSavepoint::SetSQL(), TStatementSavepoint::RollbackSQL(), helper->GetPendingChangesSQL(),
                            TRewrittenTables::CountSQL(*helper, QStringLiteral("HR"), QStringLiteral("ORDERS"))};
    EXPECT_EQ(texts[3], QStringLiteral("select count(*) from (select * from (select 1 from \"HR\".\"ORDERS\") where ROWNUM <= "
                                       "100001) limited_rows"));
    for (const QString& sql : texts) {
        const QStringList violations = checker.CheckStatement(sql);
        EXPECT_TRUE(violations.isEmpty()) << sql.toStdString() << ": " << oraclerules::Describe(violations).toStdString();
    }
    oraclerules::KeepForParse(texts);
}
