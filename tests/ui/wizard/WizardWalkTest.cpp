#include "db/UDBDictionary.h"
#include "dbaccess/UDBQuery.h"
#include "e2e/E2ESupport.h"
#include "platform/UUserFolders.h"
#include "session/USessionManager.h"
#include "ui/common/UFormUtil.h"
#include "ui/common/UQtMessageNotifier.h"
#include "ui/tools/USqlForm.h"
#include "ui/tools/USqlResultModel.h"
#include "ui/wizard/UConvertDlg.h"
#include "ui/wizard/UConvertWizard.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/UQtSessionSaveDialog.h"
#include "ui/wizard/USummaryDlg.h"
#include "ui/wizard/UWizardDlg.h"
#include "session/UQuerySourceOptions.h"
#include "session/USourceOptions.h"
#include "session/USourceQueryOptions.h"
#include "session/USourceSetOptions.h"

// QScintilla's headers use the signals and slots keywords, which this program switches off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots

#include "DestPagesTestSupport.h"
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

// The real wizards walked page by page over the throwaway PostgreSQL, the target on a
// connection of its own as in the program; a Close that asks to save is answered from the
// notifier's queue, and the Save Session window is the real one.
class WizardWalkTest : public DestPagesTest {
protected:
    TRecordingNotifier Notifier;
    TQtSessionSaveDialog SaveDialog{Notifier};
    TSessionManager Sessions;
    // The statements the pages showed in a modal SQL window, with their side.
    QList<QPair<TWizardServices::TSide, QString>> ShownSql;
    TWizardServices Services{Notifier};
    std::unique_ptr<TConvertTypeOptions> Kind;
    std::unique_ptr<TDBObjectFactory> TargetDb;
    std::unique_ptr<TDBConvertObjectFactory> TargetConvert;

    void SetUp() override {
        DestPagesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TargetDb = std::make_unique<TDBObjectFactory>(QStringLiteral("Postgres"));
        ASSERT_TRUE(LogOnToTestServer(*TargetDb));
        TargetConvert = std::make_unique<TDBConvertObjectFactory>(QStringLiteral("Postgres"));
        TargetConvert->SetConnection(&TargetDb->GetConnection());
        TDBGlobalStore::DestFactory = TargetDb.get();
        TDBConvertGlobalStore::DestFactory = TargetConvert.get();
        Db->GetDictionary()->BrowsedSchema = Src;
        Sessions.SetPrompt(&Notifier);
        Sessions.SetSaveDialog(&SaveDialog);
        Services.ShowSqlModal = [this](TWizardServices::TSide side, const QString& sql) { ShownSql.append({side, sql}); };
    }

    std::unique_ptr<TConvertWizard> NewWizard(const QString& convertType) {
        Kind = TConvertTypeOptions::FromConvertType(convertType);
        return TConvertWizard::New(*Kind, {SessionFactory, nullptr, &Sessions, Services, nullptr});
    }
    static void Choose(const QWidget& page, const char* combo, const QString& text) {
        auto* box = FindControl<QComboBox>(page, QString::fromLatin1(combo));
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << combo << " lacks " << text.toStdString();
        box->setCurrentIndex(index);
    }
    template <class T>
    static T& Control(const QWidget& page, const char* name) {
        return *FindControl<T>(page, QString::fromLatin1(name));
    }
    // Runs script once the wizard is open; a script that leaves the wizard open fails, and
    // the wizard is then cancelled so a fault cannot hang the tests.
    void Walk(TConvertWizard& wizard, const std::function<void()>& script) {
        QTimer::singleShot(0, [&] {
            script();
            if (wizard.VisiblePage()) {
                ADD_FAILURE() << "the script left the wizard open";
                Notifier.Choices.clear();
                Notifier.Choices.enqueue(1);  // Discard the choices made
                wizard.VisiblePage()->CancelButton().click();
            }
        });
        wizard.RunWizard();
        EXPECT_EQ(wizard.VisiblePage(), nullptr);
    }
    // The one-table wizard from the source table to the target table, up to the summary.
    void ToSummary(TConvertWizard& wizard, const QString& source, const QString& target, const QString& loadType = {},
                   const QString& updateKey = {}) {
        TWizardDlg& first = *wizard.Pages().first();
        Choose(first, "cbbSourceTable", source);
        first.NextButton().click();
        Choose(wizard.TargetPage(), "cbbDestSchema", Dst);
        Choose(wizard.TargetPage(), "cbbDestTable", target);
        if (!loadType.isEmpty()) Choose(wizard.TargetPage(), "cbbLoadType", loadType);
        if (!updateKey.isEmpty()) Choose(wizard.TargetPage(), "cbbUpdateKey", updateKey);
        wizard.TargetPage().NextButton().click();
        ASSERT_EQ(wizard.VisiblePage(), &wizard.SummaryPage());
    }
    static QString Output(const TConvertDlg& page) {
        return Control<QPlainTextEdit>(page, "memOutput").toPlainText();
    }
    QStringList Rows(const QString& sql) const {
        TDBQuery query(Db->GetConnection());
        query.SetSQL(sql);
        QStringList rows;
        for (query.Open(); !query.Eof(); query.Next()) rows << query.Value(0);
        return rows;
    }
    QString BadFile(const QString& table) const {
        return TUserFolders::DocumentsDataFolder() + Dst + u'.' + table + QStringLiteral("_bad.csv");
    }
    static QStringList Lines(const QString& file) {
        return QString::fromUtf8(testsupport::ReadAll(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

}  // namespace

// A row the target refuses is counted, written to the rejected-rows file and named in the
// finish message; the other rows arrive.
TEST_F(WizardWalkTest, TableToTableWritesTheRowsAndRejectsTheOneTheTargetRefuses) {
    Sql(QStringLiteral("create table \"%1\".stock (id int, qty int); "
                       "insert into \"%1\".stock select g, case when g = 7 then -7 else g end from generate_series(1, 20) g; "
                       "create table \"%2\".stock (id int, qty int check (qty >= 0))")
            .arg(Src, Dst));
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    TConvertDlg& convert = wizard->ConvertPage();
    QString output, message, notice;
    Walk(*wizard, [&] {
        ToSummary(*wizard, QStringLiteral("stock"), QStringLiteral("stock"));
        wizard->SummaryPage().NextButton().click();  // returns when the run has ended
        output = Output(convert);
        message = Control<QLabel>(convert, "lblMessage").text();
        notice = Control<QLabel>(convert, "lblNotify").text();
        Screenshot(convert, QStringLiteral("wizard-convert-rejected"));
        Notifier.Answers.enqueue(TMessageNotifier::TAnswer::No);
        convert.CloseButton().click();
    });
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from \"%1\".stock").arg(Dst)), QStringList{"19"});
    // The finish message, on the page and as a line of the output (the run's summary lines
    // follow it there).
    EXPECT_TRUE(message.startsWith(QStringLiteral("19 records,    Elapsed: "))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(".    1 rows can not convert."))) << message.toStdString();
    EXPECT_TRUE(output.split(u'\n').contains(message)) << output.toStdString();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("Error, please see log.    "))) << notice.toStdString();
    const QStringList bad = Lines(BadFile(QStringLiteral("stock")));
    ASSERT_EQ(bad.size(), 1);
    EXPECT_TRUE(bad[0].contains(QStringLiteral("\"-7\""))) << bad[0].toStdString();
}

// More refused rows than the summary page allows: the notice says why the run stopped, and
// no row after the stop is written.
TEST_F(WizardWalkTest, TheErrorLimitOfTheSummaryPageStopsTheRun) {
    Sql(QStringLiteral("create table \"%1\".stock (id int, qty int); "
                       "insert into \"%1\".stock select g, case when g % 5 = 0 then -g else g end from generate_series(1, 100) g; "
                       "create table \"%2\".stock (id int, qty int check (qty >= 0))")
            .arg(Src, Dst));
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    TConvertDlg& convert = wizard->ConvertPage();
    QString notice;
    Walk(*wizard, [&] {
        ToSummary(*wizard, QStringLiteral("stock"), QStringLiteral("stock"));
        Control<QSpinBox>(wizard->SummaryPage(), "edtErrorsToAllow").setValue(2);
        wizard->SummaryPage().NextButton().click();
        notice = Control<QLabel>(convert, "lblNotify").text();
        Notifier.Answers.enqueue(TMessageNotifier::TAnswer::No);
        convert.CloseButton().click();
    });
    EXPECT_EQ(notice, QStringLiteral("Error, please see log.    Maxinum error count (2) exceeded. "));
    EXPECT_EQ(Lines(BadFile(QStringLiteral("stock"))).size(), 3);
    // The third refused row (id 15) ends the run: the 12 good rows before it are written.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from \"%1\".stock").arg(Dst)), QStringList{"12"});
}

// Stop while the rows go: Close is at once clickable, the run ends early, and the wizard
// closes after the question whether to save the session (answered No).
TEST_F(WizardWalkTest, StopEndsTheRunAndTheWizardClosesAfterwards) {
    Sql(QStringLiteral("create table \"%1\".big (id int, name text); "
                       "insert into \"%1\".big select g, 'row ' || g from generate_series(1, 200000) g; "
                       "create table \"%2\".big (id int, name text)")
            .arg(Src, Dst));
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    TConvertDlg& convert = wizard->ConvertPage();
    bool stopped = false, closeEnabledAtStop = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (stopped || !convert.Running() || Control<QProgressBar>(convert, "pbConvert").value() <= 0) return;
        stopped = true;
        convert.StopButton().click();
        closeEnabledAtStop = convert.CloseButton().isEnabled();
    });
    QString output;
    Walk(*wizard, [&] {
        ToSummary(*wizard, QStringLiteral("big"), QStringLiteral("big"));
        watch.start(1);
        wizard->SummaryPage().NextButton().click();
        watch.stop();
        output = Output(convert);
        Notifier.Answers.enqueue(TMessageNotifier::TAnswer::No);
        convert.CloseButton().click();
    });
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(closeEnabledAtStop);
    EXPECT_TRUE(output.contains(QStringLiteral("Stopped"))) << output.toStdString();
    EXPECT_LT(Rows(QStringLiteral("select count(*) from \"%1\".big").arg(Dst)).value(0).toInt(), 200000);
    ASSERT_FALSE(Notifier.Entries.isEmpty());
    EXPECT_TRUE(Notifier.Last().Text.startsWith(QStringLiteral("Save changed session now?"))) << Notifier.Last().Text.toStdString();
}

// The summary page's Next says it runs; a run that would empty a table holding rows first
// names the table, the load type and its rows, and runs only when told to.
TEST_F(WizardWalkTest, ARunThatEmptiesATableAsksFirstNamingTheTableAndItsRows) {
    Sql(QStringLiteral("create table \"%1\".items (id int primary key, name text); insert into \"%1\".items values (1, 'new'); "
                       "create table \"%2\".items (id int primary key, name text); "
                       "insert into \"%2\".items select g, 'old' from generate_series(1, 25) g")
            .arg(Src, Dst));
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    const QString question = QStringLiteral("This run changes tables that exist already:\r\n  \"%1\".\"items\": Replace, 25 rows\r\n"
                                            "Replace empties a table before its first row; Update and Upsert change its rows by "
                                            "the update key.\r\nRun the conversion?")
                                 .arg(Dst);
    QStringList rowsWhenCancelled;
    QString nextCaption;
    Walk(*wizard, [&] {
        ToSummary(*wizard, QStringLiteral("items"), QStringLiteral("items"), QStringLiteral("Replace"));
        if (HasFatalFailure()) return;
        nextCaption = wizard->SummaryPage().NextButton().text();
        Notifier.Choices.enqueue(1);  // Cancel
        wizard->SummaryPage().NextButton().click();
        EXPECT_EQ(wizard->VisiblePage(), &wizard->SummaryPage());
        rowsWhenCancelled = Rows(QStringLiteral("select count(*) from \"%1\".items").arg(Dst));
        ASSERT_EQ(Notifier.Entries.size(), 1);
        EXPECT_EQ(Notifier.Last().Call, QStringLiteral("Choose"));
        EXPECT_EQ(Notifier.Last().Text, question);
        EXPECT_EQ(Notifier.Last().Buttons, (QStringList{QStringLiteral("Run"), QStringLiteral("Cancel")}));
        {
            // The same question as the program shows it.
            TQtMessageNotifier shown;
            WhenModal("QMessageBox", [&](QWidget& box) {
                Screenshot(box, QStringLiteral("wizard-replace-question"));
                static_cast<QDialog&>(box).reject();
            });
            shown.Choose(&wizard->SummaryPage(), Notifier.Last().Title, question,
                         {QStringLiteral("Run"), QStringLiteral("Cancel")}, 1, 1);
        }
        Notifier.Choices.enqueue(0);  // Run
        wizard->SummaryPage().NextButton().click();
        ASSERT_EQ(wizard->VisiblePage(), &wizard->ConvertPage());
        Notifier.Answers.enqueue(TMessageNotifier::TAnswer::No);
        wizard->ConvertPage().CloseButton().click();
    });
    EXPECT_EQ(nextCaption, QStringLiteral("&Run"));
    EXPECT_EQ(rowsWhenCancelled, QStringList{"25"});
    EXPECT_EQ(Rows(QStringLiteral("select string_agg(id || ':' || name, ',') from \"%1\".items").arg(Dst)),
              QStringList{"1:new"});
}

// Appending asks nothing; neither does a session run from the command line (see the e2e
// tests), which never asks.
TEST_F(WizardWalkTest, AnAppendingRunAsksNothing) {
    Sql(QStringLiteral("create table \"%1\".items (id int); insert into \"%1\".items values (1); "
                       "create table \"%2\".items (id int); insert into \"%2\".items values (0)")
            .arg(Src, Dst));
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    Walk(*wizard, [&] {
        ToSummary(*wizard, QStringLiteral("items"), QStringLiteral("items"), QStringLiteral("Append"));
        if (HasFatalFailure()) return;
        wizard->SummaryPage().NextButton().click();
        EXPECT_TRUE(Notifier.Entries.isEmpty()) << Notifier.Texts_().join(u'\n').toStdString();
        Notifier.Answers.enqueue(TMessageNotifier::TAnswer::No);
        wizard->ConvertPage().CloseButton().click();
    });
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from \"%1\".items").arg(Dst)), QStringList{"2"});
}

// A nightly job is prepared without running it: Save Session on the summary page saves, the
// target is left alone, and the wizard then closes without asking.
TEST_F(WizardWalkTest, SaveSessionOnTheSummaryPageSavesWithoutRunning) {
    Sql(QStringLiteral("create table \"%1\".items (id int); insert into \"%1\".items values (1); "
                       "create table \"%2\".items (id int)")
            .arg(Src, Dst));
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    const QString file = Home.FilePath(QStringLiteral("nightly.uld"));
    Walk(*wizard, [&] {
        ToSummary(*wizard, QStringLiteral("items"), QStringLiteral("items"), QStringLiteral("Replace"));
        if (HasFatalFailure()) return;
        Screenshot(wizard->SummaryPage(), QStringLiteral("wizard-summary-save-session"));
        WhenModal("TSessionSaveDlg", [&](QWidget& window) {
            window.findChild<QLineEdit*>("edtFileName")->setText(file);
            window.findChild<QPushButton*>("btnOK")->click();
        });
        wizard->SummaryPage().SaveSessionButton().click();
        EXPECT_EQ(wizard->VisiblePage(), &wizard->SummaryPage());
        wizard->SummaryPage().CancelButton().click();
    });
    EXPECT_TRUE(Notifier.Entries.isEmpty()) << Notifier.Texts_().join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(file));
    const QString saved = QString::fromUtf8(testsupport::ReadAll(file));
    EXPECT_TRUE(saved.contains(QStringLiteral("DestTable=items"))) << saved.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from \"%1\".items").arg(Dst)), QStringList{"0"});
}

// Cancel, Esc and the window's close button all ask before the choices made are dropped:
// Cancel keeps the wizard where it was, Discard closes it.
TEST_F(WizardWalkTest, CancelEscAndCloseAskBeforeDroppingTheChoices) {
    Sql(QStringLiteral("create table \"%1\".items (id int); create table \"%2\".items (id int)").arg(Src, Dst));
    const std::pair<const char*, std::function<void(TWizardDlg&)>> ways[] = {
        {"Cancel", [](TWizardDlg& page) { page.CancelButton().click(); }},
        {"Esc", [](TWizardDlg& page) { QTest::keyClick(&page, Qt::Key_Escape); }},
        {"close", [](TWizardDlg& page) { page.close(); }},
    };
    for (const auto& [name, press] : ways) {
        auto wizard = NewWizard(QStringLiteral("TableToTable"));
        Notifier.Entries.clear();
        bool stayed = false;
        Walk(*wizard, [&] {
            TWizardDlg& first = *wizard->Pages().first();
            Choose(first, "cbbSourceTable", QStringLiteral("items"));
            first.NextButton().click();
            ASSERT_EQ(wizard->VisiblePage(), &wizard->TargetPage());
            Notifier.Choices.enqueue(2);  // Cancel
            press(wizard->TargetPage());
            stayed = wizard->VisiblePage() == &wizard->TargetPage();
            Notifier.Choices.enqueue(1);  // Discard
            press(wizard->TargetPage());
        });
        EXPECT_TRUE(stayed) << name;
        ASSERT_EQ(Notifier.Entries.size(), 2) << name << Notifier.Texts_().join(u'\n').toStdString();
        EXPECT_EQ(Notifier.Last().Call, QStringLiteral("Choose")) << name;
        EXPECT_TRUE(Notifier.Last().Text.startsWith(QStringLiteral("Save the choices of this wizard as a session before closing?\r\n")))
            << name << Notifier.Last().Text.toStdString();
        EXPECT_EQ(Notifier.Last().Buttons, (QStringList{QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")}))
            << name;
    }
}

// A query typed after "Show Data" is taken on Next: the later pages and the session work
// with the text the user sees, not the one shown last.
TEST_F(WizardWalkTest, AQueryTypedAfterShowDataIsTakenOnNext) {
    Sql(QStringLiteral("create table \"%1\".people (id int, name text, born date); "
                       "insert into \"%1\".people values (1, 'Ann', '2000-01-02')")
            .arg(Src));
    auto wizard = NewWizard(QStringLiteral("QueryToTable"));
    const QString first = QStringLiteral("select id from \"%1\".people").arg(Src);
    const QString second = QStringLiteral("select id, name from \"%1\".people").arg(Src);
    QString taken;
    QStringList columns;
    Walk(*wizard, [&] {
        TWizardDlg& page = *wizard->Pages().first();
        auto& editor = Control<QsciScintilla>(page, "edtSql");
        editor.setText(first);
        Control<QAbstractButton>(page, "btnGetFields").click();
        editor.setText(second);
        page.NextButton().click();
        ASSERT_EQ(wizard->VisiblePage(), &wizard->TargetPage());
        TSourceOptions& source = *wizard->Session().SourceSetOptions().GetSourceOptions();
        taken = dynamic_cast<TQuerySourceOptions&>(source).QueryOptions().Sql();
        columns = source.AllColumnNames();
        Notifier.Choices.enqueue(1);  // Discard
        wizard->TargetPage().CancelButton().click();
    });
    EXPECT_EQ(taken, second);
    EXPECT_EQ(columns, (QStringList{"id", "name"}));
}

// Nothing the windows do waits on a server on the window thread: an SQL window's run, the
// grid's further rows, a post and a commit; the wizard's pages, picks, run and close. Every
// connect, statement, fetch and commit the access layer sees on the window thread is a
// fault here.
TEST_F(WizardWalkTest, NoWindowWaitsOnAServerOnTheWindowThread) {
    Sql(QStringLiteral("create table \"%1\".items (id int primary key, name text); "
                       "insert into \"%1\".items select g, 'n' || g from generate_series(1, 600) g; "
                       "create table \"%2\".items (id int primary key, name text); "
                       "insert into \"%2\".items select g, 'old' from generate_series(1, 600) g")
            .arg(Src, Dst));
    TWindowThreadCalls calls;

    TSqlForm window(Notifier);
    window.SetFactory(*TargetDb);
    ShowAndWait(window);
    window.SetSqlText(QStringLiteral("select id, name from \"%1\".items order by id").arg(Dst));
    window.RunSql();
    ASSERT_TRUE(window.GridShown()) << window.InfoText().toStdString();
    window.Model().fetchMore();
    ASSERT_TRUE(WaitFor([&] { return window.Model().rowCount() > TSqlResultModel::FetchStep; }));
    ASSERT_TRUE(window.Model().setData(window.Model().index(0, 1), QStringLiteral("edited")));
    window.PostEdits();
    EXPECT_TRUE(window.HasPendingWork()) << window.InfoText().toStdString();
    window.Commit();
    window.SetSqlText(QStringLiteral("update \"%1\".items set name = 'old' where id = 1").arg(Dst));
    window.RunSql();
    window.Rollback();
    window.close();
    EXPECT_TRUE(calls.Calls().isEmpty()) << calls.Calls().join(u'\n').toStdString();
    calls.Clear();

    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    Walk(*wizard, [&] {
        ToSummary(*wizard, QStringLiteral("items"), QStringLiteral("items"), QStringLiteral("Update"), QStringLiteral("id"));
        if (HasFatalFailure()) return;
        Notifier.Choices.enqueue(0);  // Run, although the rows are changed
        wizard->SummaryPage().NextButton().click();
        ASSERT_EQ(wizard->VisiblePage(), &wizard->ConvertPage());
        wizard->ConvertPage().ViewButton().click();
        Notifier.Answers.enqueue(TMessageNotifier::TAnswer::No);
        wizard->ConvertPage().CloseButton().click();
    });
    EXPECT_TRUE(calls.Calls().isEmpty()) << calls.Calls().join(u'\n').toStdString();
}

// Three source tables into the target schema: the one whose name is there is written into,
// the two "To Be Created" are created with their rows, and the item map then names them;
// "View Last" shows the last table, and the session saved afterwards counts as unchanged.
TEST_F(WizardWalkTest, TableSetToTableSetCreatesTheMissingTablesAndFillsAll) {
    Sql(QStringLiteral("create table \"%1\".alpha (id int primary key, name text); "
                       "insert into \"%1\".alpha values (1, 'a1'), (2, 'a2'); "
                       "create table \"%1\".beta (id int, amount numeric(10,2)); "
                       "insert into \"%1\".beta values (1, 1.50), (2, 2.25), (3, 3.00); "
                       "create table \"%1\".gamma (code varchar(8), made date); "
                       "insert into \"%1\".gamma values ('g', '2024-02-29'); "
                       "create table \"%2\".alpha (id int primary key, name text)")
            .arg(Src, Dst));
    auto wizard = NewWizard(QStringLiteral("TableSetToTableSet"));
    const QList<TWizardDlg*> pages = wizard->Pages();
    auto& map = dynamic_cast<TItemMapDlg&>(*pages[2]);
    QStringList before, after;
    auto pairs = [&] {
        QStringList names;
        const TItemMapGrid grid(map.Grid());
        for (int row = 0; row < grid.RowCount(); ++row) names << grid.SourceName(row) + " > " + grid.DestName(row);
        return names;
    };
    Walk(*wizard, [&] {
        Choose(*pages[0], "cbbSourceSchema", Src);
        pages[0]->NextButton().click();
        ASSERT_EQ(wizard->VisiblePage(), pages[1]);
        Choose(*pages[1], "cbbDestSchema", Dst);
        pages[1]->NextButton().click();
        ASSERT_EQ(wizard->VisiblePage(), pages[2]);
        before = pairs();
        pages[2]->NextButton().click();
        ASSERT_EQ(wizard->VisiblePage(), &wizard->SummaryPage());
        wizard->SummaryPage().NextButton().click();
        after = pairs();
        wizard->ConvertPage().ViewButton().click();  // "View Last"
        WhenModal("TSessionSaveDlg", [&](QWidget& window) {
            window.findChild<QLineEdit*>("edtFileName")->setText(Home.FilePath("set.ula"));
            window.findChild<QPushButton*>("btnOK")->click();
        });
        wizard->ConvertPage().SaveSessionButton().click();
        wizard->ConvertPage().CloseButton().click();
    });
    // Saved after the run, the session is its file: Close has nothing to ask, although the
    // run left its last table current and the file loads with the first one current.
    EXPECT_TRUE(Notifier.Entries.isEmpty()) << Notifier.Texts_().join(u'\n').toStdString();
    EXPECT_EQ(before, (QStringList{"alpha > alpha", "beta > To Be Created", "gamma > To Be Created"}));
    EXPECT_EQ(after, (QStringList{"alpha > alpha", "beta > beta", "gamma > gamma"}));
    ASSERT_EQ(ShownSql.size(), 1);
    EXPECT_EQ(ShownSql[0].first, TWizardServices::TSide::Target);
    EXPECT_EQ(ShownSql[0].second, QStringLiteral("select * from \"%1\".\"gamma\"").arg(Dst));
    EXPECT_EQ(Rows(QStringLiteral("select string_agg(id || ':' || name, ',' order by id) from \"%1\".alpha").arg(Dst)),
              QStringList{"1:a1,2:a2"});
    EXPECT_EQ(Rows(QStringLiteral("select string_agg(id || ':' || amount, ',' order by id) from \"%1\".beta").arg(Dst)),
              QStringList{"1:1.50,2:2.25,3:3.00"});
    EXPECT_EQ(Rows(QStringLiteral("select code || ':' || made from \"%1\".gamma").arg(Dst)), QStringList{"g:2024-02-29"});
}

// The session saved from the conversion page runs again from the command line into a
// fresh target with the same rows as the wizard's run.
TEST_F(WizardWalkTest, ASessionSavedAfterTheRunGivesTheSameRowsFromTheCommandLine) {
    Sql(QStringLiteral("create table \"%1\".people (id int, name text, born date); "
                       "insert into \"%1\".people select g, 'person ' || g, date '2000-01-01' + g from generate_series(1, 30) g; "
                       "insert into \"%1\".people values (31, null, null); "
                       "create table \"%2\".people (id int, name text, born date)")
            .arg(Src, Dst));
    const QString file = Home.FilePath("people.uld");
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    TConvertDlg& convert = wizard->ConvertPage();
    Walk(*wizard, [&] {
        ToSummary(*wizard, QStringLiteral("people"), QStringLiteral("people"));
        wizard->SummaryPage().NextButton().click();
        WhenModal("TSessionSaveDlg", [&](QWidget& window) {
            window.findChild<QLineEdit*>("edtFileName")->setText(file);
            window.findChild<QPushButton*>("btnOK")->click();
        });
        convert.SaveSessionButton().click();
        convert.CloseButton().click();  // saved: nothing to ask
    });
    EXPECT_TRUE(Notifier.Entries.isEmpty()) << Notifier.Texts_().join(u'\n').toStdString();
    const QString rows = QStringLiteral("select coalesce(id || '|' || name || '|' || born, id || '|<null>') from \"%1\".people order by id").arg(Dst);
    const QStringList fromWizard = Rows(rows);
    ASSERT_EQ(fromWizard.size(), 31);
    Sql(QStringLiteral("truncate \"%1\".people").arg(Dst));

    REQUIRE_PG_SERVER(pg);
    e2e::Workspace w(pg);
    const auto run = w.Run({"postgres_server=" + pg.Host, "postgres_port=" + QString::number(pg.Port),
                            "postgres_database=" + pg.Database, "postgres_username=" + pg.User,
                            "postgres_password=" + pg.Password, "session=" + file});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString() << run.StdErr.toStdString();
    EXPECT_EQ(Rows(rows), fromWizard);
}

// Several similar tables into one: every table's rows arrive, and the session saved after
// the run (which left its last table current) counts as unchanged on Close.
TEST_F(WizardWalkTest, TableSetToTableWritesEveryTableIntoOneAndTheSessionSavedAfterwardsIsUnchanged) {
    Sql(QStringLiteral("create table \"%1\".p1 (id int, name text); insert into \"%1\".p1 values (1,'a'),(2,'b'); "
                       "create table \"%1\".p2 (id int, name text); insert into \"%1\".p2 values (3,'c'); "
                       "create table \"%2\".p1 (id int, name text)").arg(Src, Dst));
    auto wizard = NewWizard(QStringLiteral("TableSetToTable"));
    const QList<TWizardDlg*> pages = wizard->Pages();
    Walk(*wizard, [&] {
        Choose(*pages[0], "cbbSourceSchema", Src);
        pages[0]->NextButton().click();
        Choose(*pages[1], "cbbDestSchema", Dst);
        Choose(*pages[1], "cbbDestTable", QStringLiteral("p1"));
        pages[1]->NextButton().click();
        wizard->SummaryPage().NextButton().click();
        WhenModal("TSessionSaveDlg", [&](QWidget& window) {
            window.findChild<QLineEdit*>("edtFileName")->setText(Home.FilePath("set.uls"));
            window.findChild<QPushButton*>("btnOK")->click();
        });
        wizard->ConvertPage().SaveSessionButton().click();
        wizard->ConvertPage().CloseButton().click();
    });
    EXPECT_TRUE(Notifier.Entries.isEmpty()) << Notifier.Texts_().join(u'\n').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select string_agg(id || ':' || name, ',' order by id) from \"%1\".p1").arg(Dst)),
              QStringList{"1:a,2:b,3:c"});
}
