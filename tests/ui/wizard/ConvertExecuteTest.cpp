/*
 * Tests the conversion wizard's execute pages, first with no database and then with real table
 * conversions on a test PostgreSQL server. The offline tests check that each output page carries
 * the named child controls its UI package binds, and that a controller accepts only its own
 * package type. They also check how the progress and batch outputers turn conversion status into
 * label, memo and progress bar text. TRunPage wires a page, a package and a controller in a fixed
 * order, and its Run brackets RunConvert between the page's BeginRun and EndRun. The ConvertRun
 * fixture points the global factory stores at two logged-on factories and gives each test its own
 * pair of schemas. TearDown drops those schemas and resets the stores.
 */
#include "base/UConvertGlobalStore.h"
#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "engine/UConvertStatus.h"
#include "engine/UDBConvertObjectFactory.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "support/TestSupport.h"
#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UConvertSessionExecuteController.h"
#include "ui/wizard/UNItemConvertExecuteUIPackage.h"
#include "ui/wizard/UNItemConvertSessionExecuteController.h"
#include "ui/wizard/UOutputAllDlg.h"
#include "ui/wizard/UOutputDlg.h"
#include "ui/wizard/UProgressBatchOutputer.h"
#include "ui/wizard/UProgressConvertOutputer.h"
#include "ui/wizard/UStepImage.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include "UiTestSupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Splits the memo's plain text on newlines; an empty memo gives a list holding one empty string,
// so callers use contains, first or last rather than the size.
QStringList MemoLines(const TOutputDlg& page) { return page.OutputMemo().toPlainText().split(u'\n'); }

// A conversion page with its execute part bound and attached, as the wizard leaves it.
template <class Page, class Package, class Controller>
struct TRunPage {
    // The declaration order is needed: members are built in that order, Services takes Notifier,
    // and Dialog takes Services, so moving a line up would hand over a member not yet built.
    uitest::TRecordingNotifier Notifier;
    TWizardServices Services{Notifier};
    Page Dialog{Services};
    Package Parts;
    Controller Execute;

    // The session may be null, as in the tests that only drive the outputers; OnStop captures
    // this, so a TRunPage must stay where it is while the dialog can still call it.
    explicit TRunPage(TConvertSession* session = nullptr) {
        Parts.BindControls(Dialog);
        Execute.SetSession(session);
        Execute.AttachUIPackage(&Parts);
        Dialog.OnStop = [this] { Execute.StopConvert(); };
    }
    // The wizard's start of a conversion.
    bool Run() {
        // The page is put in its running state before the controller starts and is taken out of it
        // once RunConvert has returned; the result of RunConvert is passed through unchanged.
        Dialog.BeginRun();
        const bool result = Execute.RunConvert();
        Dialog.EndRun();
        return result;
    }
};
using TOnePage = TRunPage<TOutputDlg, TConvertExecuteUIPackage, TConvertSessionExecuteController>;
using TManyPage = TRunPage<TOutputAllDlg, TNItemConvertExecuteUIPackage, TNItemConvertSessionExecuteController>;

}  // namespace

// Each registered page name creates a page whose objectName equals that name, which is why binding
// errors can name the page.
TEST(ConvertPage, PagesCarryTheControlsTheirPartsLookUp) {
    uitest::TRecordingNotifier notifier;
    TWizardServices services(notifier);
    for (const char* name : {"TOutputDlg", "TOutputAllDlg"}) {
        ASSERT_TRUE(TWizardPageFactory::IsRegistered(name)) << name;
        auto page = TWizardPageFactory::Create(name, services);
        EXPECT_EQ(page->objectName(), name);
        TNItemConvertExecuteUIPackage package;
        if (QString(name) == "TOutputAllDlg") {
            // Only the many-item page has the batch controls the many-item package looks up.
            EXPECT_NO_THROW(package.BindControls(*page));
        } else {
            try {
                package.BindControls(*page);
                ADD_FAILURE() << "the one-item page has no item display";
            } catch (const Exception& e) {
                // The error names the missing child control and the objectName of the widget
                // searched.
                EXPECT_EQ(e.Message(), "Can not find 'pbBatch' in 'TOutputDlg'");
            }
            // The one-item package needs only controls that both pages carry, so it binds to
            // TOutputDlg as well.
            TConvertExecuteUIPackage one;
            EXPECT_NO_THROW(one.BindControls(*page));
        }
    }
    QWidget empty;
    empty.setObjectName("TEmpty");
    try {
        // A bare widget with no children makes the one-item package fail on 'pbConvert', and the
        // message quotes the widget's objectName 'TEmpty'.
        TConvertExecuteUIPackage().BindControls(empty);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Can not find 'pbConvert' in 'TEmpty'");
    }
    for (const char* name : {"TConvertExecuteUIPackage", "TNItemConvertExecuteUIPackage",
                             "TConvertSessionExecuteController", "TNItemConvertSessionExecuteController"})
        EXPECT_TRUE(TWizardObjectFactory::IsRegistered(name)) << name;
}

TEST(ConvertPage, ControllersTakeOnlyTheirOwnPackage) {
    TConvertExecuteUIPackage one;
    TNItemConvertSessionExecuteController many;
    try {
        // AttachUIPackage takes a TPartUIPackage pointer and casts it to the controller's own
        // package type; a mismatch throws with the base, wanted and real type names.
        many.AttachUIPackage(&one);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Cast Error: TPartUIPackage to TNItemConvertExecuteUIPackage, Real type: TConvertExecuteUIPackage");
    }
}

TEST(ConvertPage, StartOfTwoHundredRowsAndOfAnUncountedSource) {
    TOnePage run;
    TProgressConvertOutputer& outputer = run.Execute.Outputer();
    TConvertStatus status;
    status.TotalRows = 200;
    // Flush is called before each read of the widgets so that the outputer's pending state has
    // reached the labels and the bar.
    outputer.HandleStart(status);
    outputer.Flush();
    EXPECT_EQ(run.Dialog.PercentLabel().text(), "0 %");
    EXPECT_EQ(run.Dialog.MessageLabel().text(), "0 records / 200 records    Elapsed: 00:00:00    Remaining: 00:00:00");
    EXPECT_EQ(run.Dialog.MessageLabel().toolTip(), run.Dialog.MessageLabel().text());
    EXPECT_EQ(run.Dialog.ProgressBar().maximum(), 200);
    // Refreshed at every second row.
    status.ConvertedRows = 1;
    outputer.HandleProgress(status);
    outputer.Flush();
    EXPECT_TRUE(run.Dialog.MessageLabel().text().startsWith("0 records / 200 records"));
    status.ConvertedRows = 2;
    outputer.HandleProgress(status);
    outputer.Flush();
    // ConvertedRows 2 meets the refresh step, so the label moves from 0 to 2 and the percent is 2
    // / 200 = 1 %.
    EXPECT_TRUE(run.Dialog.MessageLabel().text().startsWith("2 records / 200 records    Elapsed: "));
    EXPECT_EQ(run.Dialog.PercentLabel().text(), "1 %");
    EXPECT_EQ(run.Dialog.ProgressBar().value(), 2);

    TOnePage uncounted;
    status = TConvertStatus();
    // A TotalRows of -1 marks a source that has not been counted; the label shows "> 0 records"
    // and the percent label stays empty.
    status.TotalRows = -1;
    uncounted.Execute.Outputer().HandleStart(status);
    uncounted.Execute.Outputer().Flush();
    EXPECT_EQ(uncounted.Dialog.MessageLabel().text(),
              "0 records / > 0 records    Elapsed: 00:00:00    Remaining: 00:00:00");
    EXPECT_EQ(uncounted.Dialog.PercentLabel().text(), "");
    EXPECT_EQ(uncounted.Dialog.ProgressBar().maximum(), 1) << "the bar's maximum follows the count";
    EXPECT_TRUE(uncounted.Execute.Outputer().Monitor().TotalUnknown());
}

TEST(ConvertPage, FinishShowsRejectedRowsAndTheErrorLimitNotice) {
    TOnePage run;
    TProgressConvertOutputer& outputer = run.Execute.Outputer();
    TConvertStatus status;
    status.TotalRows = 1000;
    outputer.HandleStart(status);
    status.ConvertedRows = 1000;
    status.ErrorCount = 3;
    status.SourceDescription = "DB: a, Table: public.src";
    status.DestDescription = "DB: b, Table: public.dst";
    outputer.HandleFinish(status);
    outputer.Flush();
    // The finish message joins the row count, the elapsed time, the source and destination
    // descriptions and the ErrorCount of rejected rows; the same text becomes the memo's last
    // line.
    const QString message =
        "1000 records,    Elapsed: 00:00:00.    DB: a, Table: public.src,    DB: b, Table: public.dst.    3 rows can not "
        "convert.";
    EXPECT_EQ(run.Dialog.MessageLabel().text(), message);
    EXPECT_EQ(MemoLines(run.Dialog).last(), message);
    EXPECT_EQ(run.Dialog.NotifyLabel().text(), "") << "no error text and no stop message";
    EXPECT_EQ(run.Dialog.PercentLabel().text(), "100 %");

    // HandleError writes LastError to the memo; the next HandleFinish puts the fixed "Error,
    // please see log." before StopMessage in the notify label.
    status.LastError = "Write Data Error, at:  Row 51";
    status.StopMessage = "Maxinum error count (50) exceeded. ";
    outputer.HandleError(status);
    outputer.HandleFinish(status);
    outputer.Flush();
    EXPECT_EQ(run.Dialog.NotifyLabel().text(), "Error, please see log.    Maxinum error count (50) exceeded. ");
    EXPECT_EQ(run.Dialog.NotifyLabel().toolTip(), run.Dialog.NotifyLabel().text());
    EXPECT_TRUE(MemoLines(run.Dialog).contains("Write Data Error, at:  Row 51"));

    // ClearOutput empties the memo and the notify label and sets the bar back to 0, as a new run
    // needs.
    outputer.ClearOutput();
    EXPECT_EQ(run.Dialog.OutputMemo().toPlainText(), "");
    EXPECT_EQ(run.Dialog.NotifyLabel().text(), "");
    EXPECT_EQ(run.Dialog.ProgressBar().value(), 0);
}

TEST(ConvertPage, ItemLineCountsDoneItemsAfterEachItemAndEndsWithTheTotal) {
    testsupport::TempHome home;
    TDBToDBSessionObjectFactory sessions;
    // A real session of the many-table type is built so that the controller provides a batch
    // outputer.
    auto session = sessions.NewSession(TConvertTypeOptions::FromConvertType("TableSetToTableSet"));
    TManyPage run(session.get());
    TProgressBatchOutputer& batch = *run.Execute.BatchOutputer();
    const QLabel& line = run.Dialog.BatchMessageLabel();
    batch.ResetBatch();
    batch.SetItemCount(3);
    batch.SetItemSource("public.a");
    batch.SetItemResult("Success");
    batch.SetItemRows(10);
    // Both the outputer and the batch monitor are flushed, yet the line stays empty: the item line
    // is refreshed by SetItemDest, not by a flush.
    run.Execute.Outputer().Flush();
    batch.Monitor().Flush();
    EXPECT_EQ(line.text(), "") << "the line changes once the item's destination is known";
    batch.SetItemDest("public.A");
    EXPECT_TRUE(line.text().startsWith("1 tables / 3 tables    Elapsed: 00:00:00    Remaining: ")) << line.text().toStdString();
    // One done item of three gives 1 / 3 = 33 % after integer rounding down.
    EXPECT_EQ(run.Dialog.BatchPercentLabel().text(), "33 %");
    // A failed item is not done, yet the line is refreshed.
    batch.SetItemSource("public.b");
    batch.SetItemResult("Failed");
    batch.SetItemDest("public.B");
    EXPECT_TRUE(line.text().startsWith("1 tables / 3 tables")) << line.text().toStdString();
    EXPECT_EQ(batch.ItemsDone(), 1);
    batch.SetItemSource("public.c");
    // "Partly" counts as done, unlike "Failed", so the count goes from 1 to 2.
    batch.SetItemResult("Partly");
    batch.SetItemRows(5);
    batch.SetItemDest("public.C");
    // SetTotalRecords adds the "Total Records" part at the end of the item line.
    batch.SetTotalRecords(15);
    EXPECT_TRUE(line.text().startsWith("2 tables / 3 tables")) << line.text().toStdString();
    EXPECT_TRUE(line.text().endsWith("    Total Records: 15")) << line.text().toStdString();
    batch.ShowMessage("two of three");
    EXPECT_EQ(run.Dialog.BatchNotifyLabel().text(), "two of three");
}

// Runs against the throwaway PostgreSQL as both source and target, each side on its own
// connection as in the program; every test has a source and a target schema of its own.
class ConvertRun : public ::testing::Test {
protected:
    // Home is a temporary home directory, so session and log files written by a test go there.
    testsupport::TempHome Home;
    // Two separate factories, each logged on by itself, give the source and the target separate
    // connections to the same server.
    std::unique_ptr<TDBObjectFactory> Source, Target;
    std::unique_ptr<TDBConvertObjectFactory> SourceConvert, TargetConvert;
    TDBToDBSessionObjectFactory Sessions;
    // Src and Dst are the names of this test's source and target schemas.
    QString Src, Dst;

    void SetUp() override {
        REQUIRE_PG_SERVER(pg);
        (void)pg;
        Source = std::make_unique<TDBObjectFactory>("Postgres");
        Target = std::make_unique<TDBObjectFactory>("Postgres");
        ASSERT_TRUE(uitest::LogOnToTestServer(*Source));
        ASSERT_TRUE(uitest::LogOnToTestServer(*Target));
        SourceConvert = std::make_unique<TDBConvertObjectFactory>("Postgres");
        SourceConvert->SetConnection(&Source->GetConnection());
        TargetConvert = std::make_unique<TDBConvertObjectFactory>("Postgres");
        TargetConvert->SetConnection(&Target->GetConnection());
        // The global stores hold raw pointers to factories owned by this fixture; TearDown sets
        // them back to null before the unique_ptrs free the factories.
        TDBGlobalStore::SourceFactory = Source.get();
        TDBGlobalStore::DestFactory = Target.get();
        TDBConvertGlobalStore::SourceFactory = SourceConvert.get();
        TDBConvertGlobalStore::DestFactory = TargetConvert.get();
        // Schema names come from the test name, cut to 40 characters and lowercased, with an
        // rs_/rd_ prefix. For example, RunShowsCountsInTheMemoAndLogFile has 33 characters and
        // becomes rs_runshowscountsinthememoandlogfile. Lowercasing keeps the names equal to what
        // PostgreSQL makes of them unquoted.
        const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Src = "rs_" + test.left(40).toLower();
        Dst = "rd_" + test.left(40).toLower();
        // Each schema is dropped with cascade and then created, so tables left by an earlier run
        // of the same test are gone.
        for (const QString& schema : {Src, Dst})
            Sql(QString("drop schema if exists %1 cascade; create schema %1").arg(schema));
    }
    void TearDown() override {
        // Source is null when SetUp stopped before creating it, and then nothing is dropped
        // through it.
        if (Source)
            for (const QString& schema : {Src, Dst}) Sql(QString("drop schema if exists %1 cascade").arg(schema));
        // The options pointer belongs to a session that dies with the test, so it is cleared here.
        TConvertGlobalStore::ConvertTypeOptions = nullptr;
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = nullptr;
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = nullptr;
        // The Stop test changes the application display name, so it is set back for the tests that
        // follow.
        QGuiApplication::setApplicationDisplayName(QString());
    }
    // The text is split on every ';' and each part runs as its own statement, so a semicolon
    // inside a literal would split that statement.
    void Sql(const QString& text) { uitest::RunSql(*Source, text.split(u';', Qt::SkipEmptyParts)); }
    // Counts are always read on the source connection, so rows the target connection has not
    // committed are not seen.
    qint64 Count(const QString& table) {
        TDBQuery query(Source->GetConnection());
        query.SetSQL("select count(*) from " + table);
        query.Open();
        return query.Value(0).toLongLong();
    }
    // A table of n rows (id, label) in the source schema, and its empty copy in the target's.
    void Table(const QString& name, int rows) {
        // Arguments fill in order: Src and name take %1 and %2, rows takes %3 and Dst takes %4.
        Sql(QString("create table %1.%2 (id int primary key, label text);"
                    "insert into %1.%2 select g, 'row ' || g from generate_series(1, %3) g;"
                    "create table %4.%2 (id int primary key, label text)")
                .arg(Src, name)
                .arg(rows)
                .arg(Dst));
    }
    // Writes the lines under a [Load] heading into a file in the temporary home, loads a session
    // from it, and points the global convert options at that session's options. The session must
    // live as long as that pointer is used.
    std::unique_ptr<TConvertSession> Load(const QString& file, const QStringList& lines) {
        testsupport::WriteAll(Home.FilePath(file), ("[Load]\n" + lines.join('\n') + "\n").toUtf8());
        auto session = Sessions.LoadSession(Home.FilePath(file));
        TConvertGlobalStore::ConvertTypeOptions = &session->ConvertTypeOptions();
        return session;
    }
    // A single-table session from the Src schema to the same table name in Dst, with LoadType=0;
    // extra keys such as LogFile are appended.
    std::unique_ptr<TConvertSession> OneTable(const QString& table, const QStringList& more = {}) {
        return Load("one.uld", QStringList{"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                           "SourceSchema=" + Src, "SourceTable=" + table, "DestSchema=" + Dst,
                                           "DestTable=" + table, "LoadType=0"} +
                                   more);
    }
};

TEST_F(ConvertRun, RunShowsCountsInTheMemoAndLogFile) {
    Table("items", 250);
    const QString log = Home.FilePath("run.log");
    auto session = OneTable("items", {"LogFile=" + log});
    TOnePage run(session.get());
    // Text left in the memo should be replaced, since the first line after the run must be
    // "Converting...".
    run.Dialog.OutputMemo().setPlainText("left from an earlier run");
    EXPECT_TRUE(run.Run());
    const QStringList lines = MemoLines(run.Dialog);
    EXPECT_EQ(lines.first(), "Converting...");
    EXPECT_TRUE(lines.contains("Total Convert Records: 250")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("End Convert"));
    EXPECT_TRUE(run.Dialog.MessageLabel().text().startsWith("250 records,    Elapsed: ")) << run.Dialog.MessageLabel().text().toStdString();
    EXPECT_EQ(run.Dialog.PercentLabel().text(), "100 %");
    EXPECT_EQ(run.Dialog.ProgressBar().value(), 250);
    EXPECT_EQ(Count(Dst + ".items"), 250);
    const QByteArray logText = testsupport::ReadAll(log);
    EXPECT_TRUE(logText.contains("] Converting...")) << logText.constData();
    EXPECT_TRUE(logText.contains("] Total Convert Records: 250"));
    // No question or message was raised, since the target connection held no open transaction.
    EXPECT_TRUE(run.Notifier.Entries.isEmpty());
}

TEST_F(ConvertRun, RejectedRowsAndTheErrorLimitReachThePage) {
    // Even ids get the text 'x', which cannot go into the int column of the target, so 20 of the
    // 40 rows are rejected.
    Sql(QString("create table %1.nums (id int, v text); insert into %1.nums select g, case when g % 2 = 0 then 'x' "
                "else g::text end from generate_series(1, 40) g; create table %2.nums (id int, v int)")
            .arg(Src, Dst));
    // With ErrorsToAllow=3 the run stops at the fourth rejected row, so the message reports 4 rows
    // and the notify label carries the limit of 3.
    auto session = OneTable("nums", {"ErrorsToAllow=3"});
    TOnePage run(session.get());
    // Reaching the error limit still counts as a completed run, so Run returns true.
    EXPECT_TRUE(run.Run());
    EXPECT_EQ(run.Dialog.NotifyLabel().text(), "Error, please see log.    Maxinum error count (3) exceeded. ");
    const QString message = run.Dialog.MessageLabel().text();
    EXPECT_TRUE(message.endsWith(".    4 rows can not convert.")) << message.toStdString();
    EXPECT_TRUE(MemoLines(run.Dialog).contains(message));
}

TEST_F(ConvertRun, StopEndsTheRunEarlyAndKeepsWhatWasWritten) {
    // 200000 rows keep the run going long enough for the timer to fire in the middle of it.
    Table("big", 200000);
    auto session = OneTable("big");
    TOnePage run(session.get());
    bool stopped = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A QTimer fires only while events are processed, so this check runs during Run. It waits
        // until the display position leaves 0, which makes the stop fall after some rows are
        // written.
        if (stopped || run.Execute.Outputer().Monitor().Display().Position == 0) return;
        stopped = true;
        run.Dialog.StopButton().click();
    });
    poll.start(5);
    EXPECT_TRUE(run.Run()) << "a stopped run is not a failed one";
    poll.stop();
    ASSERT_TRUE(stopped);
    // The executor's TotalRecords gives the rows converted before the stop, and the destination
    // table must hold exactly that many.
    const std::int64_t converted = run.Execute.Executor().TotalRecords();
    EXPECT_GT(converted, 0);
    EXPECT_LT(converted, 200000);
    EXPECT_EQ(Count(Dst + ".big"), converted) << "what was converted before the stop is written";
    const QStringList lines = MemoLines(run.Dialog);
    EXPECT_TRUE(lines.contains("Stopped"));
    EXPECT_TRUE(lines.contains("Total Convert Records: " + QString::number(converted))) << lines.join('\n').toStdString();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "TarnlightConvert Stop");
    EXPECT_FALSE(run.Dialog.Running());
    EXPECT_FALSE(run.Dialog.StopButton().isEnabled());

    // The next run starts afresh: the stop of the last one is forgotten.
    Sql("truncate " + Dst + ".big");
    EXPECT_TRUE(run.Run());
    EXPECT_EQ(run.Execute.Executor().TotalRecords(), 200000);
}

TEST_F(ConvertRun, CloseDuringARunWaitsForItsEnd) {
    Table("big", 200000);
    auto session = OneTable("big");
    TOnePage run(session.get());
    // The page is shown so that a close can be seen to be deferred.
    run.Dialog.show();
    int asked = 0;
    bool askedWhileRunning = false;
    // Counts each time the page asks whether it may close, and records whether the run was still
    // going at that moment.
    run.Dialog.OnCanClose = [&] {
        ++asked;
        askedWhileRunning = run.Execute.Running();
        return true;
    };
    bool clicked = false;
    bool visibleAfterClose = false;
    std::int64_t recordsAtWaitEnd = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clicked || run.Execute.Outputer().Monitor().Display().Position == 0) return;
        clicked = true;
        poll.stop();
        run.Dialog.StopButton().click();
        ASSERT_TRUE(run.Dialog.CloseButton().isEnabled()) << "Close is enabled at once after Stop";
        run.Dialog.CloseButton().click();
        visibleAfterClose = run.Dialog.isVisible();
        // Clicking Close during a run leaves the page visible and marks the close as waiting.
        EXPECT_TRUE(run.Dialog.CloseWaiting());
        // What closing the wizard would do next: wait until the run no longer uses the session.
        run.Execute.WaitForEnd();
        recordsAtWaitEnd = run.Execute.Executor().TotalRecords();
    });
    poll.start(5);
    // BeginRun and RunConvert are called directly instead of Run, so the checks below take place
    // before EndRun.
    run.Dialog.BeginRun();
    run.Execute.RunConvert();
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(visibleAfterClose) << "the page stays while the run goes on";
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(run.Dialog.isVisible());
    EXPECT_EQ(recordsAtWaitEnd, run.Execute.Executor().TotalRecords()) << "the wait ends with the run";
    EXPECT_EQ(Count(Dst + ".big"), recordsAtWaitEnd);
    // EndRun carries out the waiting close: the page asks once, with the run over, and hides.
    run.Dialog.EndRun();
    EXPECT_EQ(asked, 1) << "the close asked to save once the run had ended";
    EXPECT_FALSE(askedWhileRunning);
    EXPECT_FALSE(run.Dialog.isVisible());
}

TEST_F(ConvertRun, UncommittedWorkOnTheTargetConnectionIsNeverRolledBackUnasked) {
    Table("items", 20);
    Sql(QString("create table %1.notes (n int)").arg(Dst));
    auto session = OneTable("items");
    TOnePage run(session.get());
    TDBConnection& target = Target->GetConnection();
    // An open transaction with one uncommitted insert on the target connection, the state that
    // makes the run ask first.
    target.StartTransaction();
    uitest::RunSql(*Target, {QString("insert into %1.notes values (1)").arg(Dst)});

    // The answer is queued before Run so that the recording notifier can return it when the
    // question is asked.
    run.Notifier.Answers.enqueue(TMessageNotifier::TAnswer::No);
    // Declining stops the run before anything is converted, and Run returns false.
    EXPECT_FALSE(run.Run());
    ASSERT_EQ(run.Notifier.Entries.size(), 1);
    EXPECT_EQ(run.Notifier.Last().Call, "Question");
    EXPECT_TRUE(run.Notifier.Last().Text.startsWith("The target connection holds changes that are not committed"));
    EXPECT_TRUE(target.InTransaction()) << "declined: the changes stay as they are";
    EXPECT_EQ(Count(Dst + ".items"), 0);
    EXPECT_EQ(Count(Dst + ".notes"), 0) << "not committed yet";

    run.Notifier.Answers.enqueue(TMessageNotifier::TAnswer::Yes);
    // Agreeing commits the open work before the run, so notes then holds its row and the
    // transaction is closed.
    EXPECT_TRUE(run.Run());
    EXPECT_FALSE(target.InTransaction());
    EXPECT_EQ(Count(Dst + ".notes"), 1) << "committed before the run";
    EXPECT_EQ(Count(Dst + ".items"), 20);
}

// SQL windows holding changes not committed would make a run into what they changed wait:
// the run names them and starts only when told to.
TEST_F(ConvertRun, SqlWindowsWithChangesNotCommittedAreNamedBeforeTheRun) {
    Table("items", 5);
    auto session = OneTable("items");
    TOnePage run(session.get());
    // The services hook supplies the names of SQL windows with uncommitted changes; the question
    // lists each one on its own line, joined with "\r\n".
    run.Services.UncommittedWindows = [] { return QStringList{"Target PostgreSQL: Query"}; };
    run.Notifier.Answers.enqueue(TMessageNotifier::TAnswer::No);
    EXPECT_FALSE(run.Run());
    ASSERT_EQ(run.Notifier.Entries.size(), 1);
    EXPECT_EQ(run.Notifier.Last().Text,
              "These SQL windows hold changes that are not committed:\r\n  Target PostgreSQL: Query\r\n"
              "A conversion that writes to what they changed waits until they are committed or rolled back.\r\n"
              "Convert anyway?");
    EXPECT_EQ(Count(Dst + ".items"), 0);
    run.Notifier.Answers.enqueue(TMessageNotifier::TAnswer::Yes);
    EXPECT_TRUE(run.Run());
    EXPECT_EQ(Count(Dst + ".items"), 5);
}

TEST_F(ConvertRun, ManyTablesShowOneLinePerTableAndTheTotal) {
    const QStringList tables{"t1", "t2", "t3"};
    // Three tables of 60000 rows each make the 180000 total expected at the end.
    for (const QString& table : tables) Table(table, 60000);
    auto session = Load("many.ula", {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                     "SourceSchema=" + Src, "SelectedItems=t1,t2,t3", "DestSchema=" + Dst,
                                     "LoadType=Append", "TableMaps=-1;t1;t1|-1;t2;t2|-1;t3;t3"});
    TManyPage run(session.get());
    // The steps of the many-table wizard, as its driver lays them out.
    const QStringList steps{"Open Source", "Target", "Map", "Summary", "Convert"};
    const QStringList texts{"Open Source Set", "Set Target Set", "Map Items", "Summary", "Convert Data"};
    for (int i = 0; i < steps.size(); ++i) run.Dialog.StepImage().AddItem(steps[i], texts[i]);
    // Index 4 highlights the fifth step, "Convert".
    run.Dialog.StepImage().Highlight(4);
    run.Dialog.setWindowTitle("Convert");
    run.Dialog.show();
    uitest::ShowAndWait(run.Dialog);
    QStringList seen;
    bool midway = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QString line = run.Dialog.BatchMessageLabel().text();
        // Only the first 20 characters of the item line are recorded, and only when they differ
        // from the last ones recorded, so each change of count shows up once.
        if (!line.isEmpty() && (seen.isEmpty() || seen.last() != line.left(20))) seen << line.left(20);
        // The second table on its way.
        if (!midway && line.startsWith("1 tables / 3 tables") && run.Dialog.MessageLabel().text().contains("Remaining:") &&
            run.Dialog.ProgressBar().value() >= 20000) {
            midway = true;
            uitest::Screenshot(run.Dialog, "wizard-run-midway");
        }
    });
    poll.start(5);
    EXPECT_TRUE(run.Run());
    poll.stop();
    const QString line = run.Dialog.BatchMessageLabel().text();
    EXPECT_TRUE(line.startsWith("3 tables / 3 tables    Elapsed: ")) << line.toStdString();
    EXPECT_TRUE(line.endsWith("    Total Records: 180000")) << line.toStdString();
    EXPECT_EQ(run.Dialog.BatchPercentLabel().text(), "100 %");
    for (const QString& table : tables) EXPECT_EQ(Count(Dst + "." + table), 60000);
    // The item line only ever counts up, one table at a time.
    for (const QString& s : seen)
        EXPECT_TRUE(QRegularExpression("^[123] tables / 3 tables").match(s).hasMatch()) << s.toStdString();
    const QStringList lines = MemoLines(run.Dialog);
    for (const char* expected : {"Total 3 tables", "Succeeded 3 tables", "Total Convert Records: 180000"})
        EXPECT_TRUE(lines.contains(expected)) << expected;
    uitest::Screenshot(run.Dialog, "wizard-run-finished");
}
