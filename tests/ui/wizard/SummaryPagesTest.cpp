/*
 * Tests the summary pages of the conversion wizard: the rows-select choice of All or Part with its
 * row and skip counts, the log file and error limit, the grid preview of the chosen source
 * columns, and the simple summary. TSummaryPage builds a session for one convert type, binds the
 * rows-select and misc UI packages to the page's controls, and points their controllers at the
 * session's option objects. Each test then either types into the controls and calls
 * SaveSessionOptions, or sets the options and calls LoadSessionOptions, and checks the other side.
 * The preview and simple-summary tests need the test PostgreSQL server and skip without it.
 */
#include "PgBothSides.h"

#include "platform/UUserFolders.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/UDestItemInfo.h"
#include "session/UDestOptions.h"
#include "session/UDestSchemaOptions.h"
#include "session/UDestSetContainOptions.h"
#include "session/UDestSetOptions.h"
#include "session/UNItemDestSetOptions.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/USchemaChoiceOptions.h"
#include "session/UTableDestOptions.h"
#include "session/USourceSetOptions.h"
#include "session/UTableSourceOptions.h"
#include "support/TestSupport.h"
#include "ui/wizard/UConvertMiscController.h"
#include "ui/wizard/UConvertMiscUIPackage.h"
#include "ui/wizard/UConvertRowsSelectController.h"
#include "ui/wizard/UConvertRowsSelectUIPackage.h"
#include "ui/wizard/UGridPreviewController.h"
#include "ui/wizard/UGridPreviewUIPackage.h"
#include "ui/wizard/UPreviewSummaryDlg.h"
#include "ui/wizard/USimpleSummaryDlg.h"

#include "UiTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// A summary page with its rows-select and misc parts bound to a session's options.
template <class Page>
struct TSummaryPage {
    uitest::TRecordingNotifier Notifier;
    TWizardServices Services{Notifier};
    // Factory must stay declared before Session, because the constructor's initializer list builds
    // Session from it and members initialize in declaration order.
    TDBToDBSessionObjectFactory Factory;
    std::unique_ptr<TConvertSession> Session;
    // Dlg is built from Services, so it must stay declared after Services.
    Page Dlg{Services};
    TConvertRowsSelectUIPackage RowsPackage;
    TConvertMiscUIPackage MiscPackage;
    // The controllers hold pointers into the session's option objects; Session is declared before
    // them, so it is destroyed after them.
    TConvertRowsSelectController Rows;
    TConvertMiscController Misc;
    // Counts the rows controller's OnChange calls only; misc changes are not counted.
    int Changes = 0;

    explicit TSummaryPage(const QString& convertType)
        : Session(Factory.NewSession(TConvertTypeOptions::FromConvertType(convertType))) {
        // Both packages look up their controls in Dlg, and the controllers then get the option
        // objects before the packages are attached.
        RowsPackage.BindControls(Dlg);
        MiscPackage.BindControls(Dlg);
        Rows.SetOptions(&Session->RowsSelectOptions());
        Misc.SetOptions(&Session->MiscOptions());
        Rows.AttachUIPackage(&RowsPackage);
        Misc.AttachUIPackage(&MiscPackage);
        Rows.OnChange = [this](TObject*) { ++Changes; };
    }
    template <class T>
    T& Control(const char* name) {
        // The name must belong to a child of type T inside Dlg, because the pointer findChild
        // returns is dereferenced as it is.
        return *Dlg.template findChild<T*>(QString::fromLatin1(name));
    }
};

class SummaryPagesTest : public ::testing::Test {
protected:
    // Gives each test its own folder; FilePath names the log and session files the tests write
    // there.
    testsupport::TempHome Home;
};

TEST_F(SummaryPagesTest, RowsSelectStartsWithAllAndSavesAndLoadsItsCases) {
    TSummaryPage<TSimpleSummaryDlg> page(QStringLiteral("TableSetToTableSet"));
    auto& list = page.Control<QComboBox>("cbbConvertRows");
    auto& rows = page.Control<QSpinBox>("edtConvertRows");
    auto& skip = page.Control<QSpinBox>("edtSkipRows");
    auto& skipLabel = page.Control<QLabel>("lblSkipRows");
    EXPECT_EQ(list.currentText(), "All");
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(rows.isHidden() && skip.isHidden() && skipLabel.isHidden());
    // QSpinBox clamps a value below its minimum, so -5 becomes 0.
    rows.setValue(-5);
    EXPECT_EQ(rows.value(), 0) << "no count below 0";
    EXPECT_EQ(page.Control<QSpinBox>("edtErrorsToAllow").minimum(), 0);

    // Choice is the combo index to pick, Rows and Skip are the values typed in, and Type and
    // LoadRows are what the save must store.
    struct TSaveCase {
        int Choice;
        int Rows;
        int Skip;
        const char* Type;
        int LoadRows;
    };
    // Under All (index 0), the 25 typed rows are saved as LoadRows 0 while SkipRows keeps 3. Under
    // Part, 25 is kept. The row count is hidden only under All.
    for (const TSaveCase& c : {TSaveCase{0, 25, 3, "All", 0}, TSaveCase{1, 25, 3, "Part", 25}}) {
        list.setCurrentIndex(c.Choice);
        rows.setValue(c.Rows);
        skip.setValue(c.Skip);
        page.Rows.SaveSessionOptions();
        const TConvertRowsSelectOptions& options = page.Session->RowsSelectOptions();
        EXPECT_EQ(options.LoadRowsType, c.Type);
        EXPECT_EQ(options.LoadRows, c.LoadRows) << c.Type;
        EXPECT_EQ(options.SkipRows, c.Skip) << c.Type;
        EXPECT_EQ(rows.isHidden(), c.Choice == 0) << c.Type;
    }
    // The edits in the loop above went through the controls, so OnChange must have fired at least
    // once.
    EXPECT_GT(page.Changes, 0) << "the user's changes are reported";

    // Type is the stored LoadRowsType, Shown is the combo text it must select, and Visible says
    // whether the count and skip controls show.
    struct TLoadCase {
        const char* Type;
        const char* Shown;
        bool Visible;
    };
    // The stored type matches in either case: "PART" and "part" both show Part. Of these four
    // cases only "all" shows All; the empty type shows Part.
    for (const TLoadCase& c : {TLoadCase{"PART", "Part", true}, TLoadCase{"all", "All", false},
                               TLoadCase{"part", "Part", true}, TLoadCase{"", "Part", true}}) {
        TConvertRowsSelectOptions& options = page.Session->RowsSelectOptions();
        options.LoadRowsType = QString::fromLatin1(c.Type);
        // The counts are loaded even when All hides them, so the spin boxes show 40 and 2 in every
        // case.
        options.LoadRows = 40;
        options.SkipRows = 2;
        // Reset so that any OnChange raised by the load itself is caught.
        page.Changes = 0;
        page.Rows.LoadSessionOptions();
        EXPECT_EQ(list.currentText(), c.Shown) << c.Type;
        EXPECT_EQ(!rows.isHidden() && !skip.isHidden() && !skipLabel.isHidden(), c.Visible) << c.Type;
        EXPECT_EQ(rows.value(), 40);
        EXPECT_EQ(skip.value(), 2);
        EXPECT_EQ(page.Changes, 0) << "loading reports no change: " << c.Type;
    }
}

TEST_F(SummaryPagesTest, LogFileDefaultsToTodayInTheDataFolderAndIsChosenByBrowsing) {
    TSummaryPage<TSimpleSummaryDlg> page(QStringLiteral("TableSetToTableSet"));
    auto& edit = page.Control<QLineEdit>("edtLogFile");
    // The default is the data folder, then today's date as yyyyMMdd, then ".log".
    const QString today = TUserFolders::DataFolder() + QDate::currentDate().toString("yyyyMMdd") + ".log";
    EXPECT_EQ(edit.text(), today);
    // Read-only, so the path changes only through the browse action.
    EXPECT_TRUE(edit.isReadOnly());

    const QString chosen = Home.FilePath("runs.log");
    // The recording notifier answers the next SaveFileName call with this path, as if the user had
    // picked it.
    page.Notifier.Files.enqueue(chosen);
    edit.findChild<QAction*>("actBrowseLogFile")->trigger();
    EXPECT_EQ(page.Notifier.Last().Call, "SaveFileName");
    // The filter pairs a description with a pattern, each separated by "|".
    EXPECT_EQ(page.Notifier.Last().Text, "Log File (*.log)|*.log|All Files (*.*)|*.*");
    EXPECT_EQ(edit.text(), chosen);
    page.Control<QSpinBox>("edtErrorsToAllow").setValue(12);
    page.Misc.SaveSessionOptions();
    EXPECT_EQ(page.Session->MiscOptions().LogFile, chosen);
    EXPECT_EQ(page.Session->MiscOptions().ErrorsToAllow, 12);

    // The one queued file was used by the first browse, so Files is empty and this browse acts as
    // a cancelled dialog.
    page.Notifier.Entries.clear();
    edit.findChild<QAction*>("actBrowseLogFile")->trigger();
    EXPECT_EQ(edit.text(), chosen) << "a cancelled dialog keeps the file";
}

TEST_F(SummaryPagesTest, LogFileCheckKeepsAnExistingFileAndRefusesOneThatCannotBeWritten) {
    TSummaryPage<TSimpleSummaryDlg> page(QStringLiteral("TableToTable"));
    uitest::ShowAndWait(page.Dlg);
    auto& edit = page.Control<QLineEdit>("edtLogFile");
    const QString existing = Home.FilePath("earlier.log");
    // The content ends in CRLF; it is read back after the load to prove the writability check did
    // not truncate the file.
    testsupport::WriteAll(existing, "the last run\r\n");
    page.Session->MiscOptions().LogFile = existing;
    page.Session->MiscOptions().ErrorsToAllow = 50;
    page.Misc.LoadSessionOptions();
    EXPECT_EQ(edit.text(), existing);
    EXPECT_EQ(page.Control<QSpinBox>("edtErrorsToAllow").value(), 50);
    EXPECT_EQ(testsupport::ReadAll(existing), "the last run\r\n") << "the check must not cut the log";
    // A writable existing file raises no message.
    EXPECT_TRUE(page.Notifier.Entries.isEmpty());

    // A folder cannot be written as a file, whoever runs the test.
    const QString folder = Home.FilePath("folder.log");
    // mkpath creates a directory under the .log name, so opening that path as a file fails.
    ASSERT_TRUE(QDir().mkpath(folder));
    page.Session->MiscOptions().LogFile = folder;
    page.Misc.LoadSessionOptions();
    // Exactly one message: the refusal, which names the path and carries the focus target.
    ASSERT_EQ(page.Notifier.Entries.size(), 1);
    EXPECT_TRUE(page.Notifier.Last().Text.startsWith("Can not create log file \"" + folder + "\": "))
        << page.Notifier.Last().Text.toStdString();
    EXPECT_TRUE(page.Notifier.Last().Text.endsWith(", please select another file."));
    EXPECT_EQ(page.Notifier.Last().Focus, "edtLogFile");
    // The text must be longer than the fixed parts alone, which proves a non-empty reason stands
    // between ": " and ", please".
    EXPECT_GT(page.Notifier.Last().Text.size(),
              QString("Can not create log file \"" + folder + "\": , please select another file.").size())
        << "the reason is given";
    // The refused path is cleared from the control, so the save below stores an empty LogFile.
    EXPECT_EQ(edit.text(), "") << "the conversion then writes no log";
    page.Misc.SaveSessionOptions();
    EXPECT_EQ(page.Session->MiscOptions().LogFile, "");
}

TEST_F(SummaryPagesTest, PreviewShowsSelectedColumnsUnderTheirTargetNamesAndShrinksTheOthers) {
    TPgBothSides pg;
    // Skips the test when no test server can be opened.
    if (!pg.Open(QStringLiteral("preview"))) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
    pg.Sql({QStringLiteral("create table \"%1\".parts (a int, b text, c date)").arg(pg.Src),
            QStringLiteral("create table \"%1\".parts_copy (part_no int, made_on date)").arg(pg.Dst),
            QStringLiteral("insert into \"%1\".parts values (1, 'bolt', '2024-03-01'), (2, 'nut', '2024-03-02')")
                .arg(pg.Src)});
    TSummaryPage<TPreviewSummaryDlg> page(QStringLiteral("TableToTable"));
    TSourceOptions& source = *page.Session->SourceSetOptions().GetSourceOptions();
    // A reference dynamic_cast throws std::bad_cast if the TableToTable session's source is not a
    // table source.
    auto& table = dynamic_cast<TTableSourceOptions&>(source);
    table.SetSchema(pg.Src);
    table.SetTable(QStringLiteral("parts"));
    // Reads the two sample rows first. Columns a and c (indexes 0 and 2) are then selected,
    // leaving b at index 1 unselected.
    source.ReadSample();
    source.ClearSelection();
    source.AddSelectedColumn(0, QStringLiteral("a"));
    source.AddSelectedColumn(2, QStringLiteral("c"));
    TDestOptions& dest = *page.Session->DestSetOptions().GetDestOptions();
    dest.ClearFields();
    // The destination fields pair with the selected columns in order: a goes to PART_NO and c goes
    // to MADE_ON.
    dest.AddField(TDestItemInfo{QStringLiteral("PART_NO"), {}, QStringLiteral("NULL")});
    dest.AddField(TDestItemInfo{QStringLiteral("MADE_ON"), {}, QStringLiteral("NULL")});

    TGridPreviewUIPackage package;
    package.BindControls(page.Dlg);
    TGridPreviewController preview;
    preview.SetOptions(&source);
    preview.SetDestOptions(&dest);
    preview.AttachUIPackage(&package);
    preview.LoadSessionOptions();

    QTableWidget& grid = page.Dlg.PreviewGrid();
    // Grid column 0 is a leading column, and source column i sits at grid column i+1. Three source
    // columns give 4 columns, and the two sample rows give 2 rows.
    ASSERT_EQ(grid.columnCount(), 4);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "PART_NO");
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), "");
    EXPECT_EQ(grid.horizontalHeaderItem(3)->text(), "MADE_ON");
    // Column b has no target field, so it gets an empty header and is shrunk to width 0 rather
    // than removed.
    EXPECT_EQ(grid.columnWidth(2), 0) << "b is not converted";
    EXPECT_GT(grid.columnWidth(1), 0);
    EXPECT_GT(grid.columnWidth(3), 0);
    EXPECT_EQ(grid.item(0, 0)->text(), "1");
    // Row 1 at grid column 2 is source column b of the second row.
    EXPECT_EQ(grid.item(1, 2)->text(), "nut");
    EXPECT_EQ(grid.columnWidth(0), 20);

    // The target schema and table are set only for the summary text that ShowSummary builds below.
    auto& target = dynamic_cast<TTableDestOptions&>(dest);
    target.SetSchema(pg.Dst);
    target.SetTable(QStringLiteral("parts_copy"));
    page.Dlg.ShowSummary(*page.Session);
    page.Dlg.resize(900, 620);
    uitest::ShowAndWait(page.Dlg);
    uitest::Screenshot(page.Dlg, QStringLiteral("wizard-preview-summary"));

    // FocusColumn selects the whole grid column.
    preview.FocusColumn(3);
    EXPECT_TRUE(grid.selectionModel()->isColumnSelected(3, QModelIndex()));
    preview.FocusColumn(9);  // outside the grid: nothing happens
    EXPECT_TRUE(grid.selectionModel()->isColumnSelected(3, QModelIndex()));
}

TEST_F(SummaryPagesTest, SimpleSummaryShowsTheSessionAndItsRunSettings) {
    TPgBothSides pg;
    if (!pg.Open(QStringLiteral("simple_summary"))) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
    TSummaryPage<TSimpleSummaryDlg> page(QStringLiteral("TableSetToTableSet"));
    // The TableSetToTableSet source is a set whose choice is a schema plus the selected table
    // names; both casts throw if the session is built otherwise.
    auto& choice = dynamic_cast<TSchemaChoiceOptions&>(
        dynamic_cast<TNItemSourceSetOptions&>(page.Session->SourceSetOptions()).Choice());
    choice.SetSchema(pg.Src);
    choice.SetSelectedItems({QStringLiteral("customers"), QStringLiteral("orders")});
    dynamic_cast<TNItemDestSetOptions&>(page.Session->DestSetOptions()).Container().SchemaOptions().DestSchema = pg.Dst;
    page.Session->RowsSelectOptions().LoadRowsType = QStringLiteral("Part");
    page.Session->RowsSelectOptions().LoadRows = 1000;
    page.Session->RowsSelectOptions().SkipRows = 10;
    page.Session->MiscOptions().ErrorsToAllow = 50;
    page.Session->MiscOptions().LogFile = Home.FilePath("tables.log");
    // The options are loaded into the page's controls before ShowSummary, so the screenshot shows
    // the run settings.
    page.Rows.LoadSessionOptions();
    page.Misc.LoadSessionOptions();
    EXPECT_EQ(page.Dlg.objectName(), "TSimpleSummaryDlg");
    // The simple page has no preview grid, unlike TPreviewSummaryDlg.
    EXPECT_EQ(page.Dlg.findChild<QTableWidget*>("grdPreview"), nullptr);
    page.Dlg.ShowSummary(*page.Session);
    page.Dlg.resize(820, 560);
    uitest::ShowAndWait(page.Dlg);
    uitest::Screenshot(page.Dlg, QStringLiteral("wizard-simple-summary"));
}

}  // namespace
