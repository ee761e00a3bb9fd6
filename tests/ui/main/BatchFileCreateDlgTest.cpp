/*
 * Drives the batch-file window through a recording notifier and a lambda that records every path
 * handed to the desktop, so no real message box or file manager opens. The fixture puts both
 * logons into a TLogonBatchFileCreator and writes a session file holding only a [Load] section
 * into a temporary home. Each test then either builds the window itself with NewWindow or lets
 * Creator.ShowDialog run it modally while uitest::WhenModal presses its buttons. The tests cover
 * the filled-in fields and masked passwords, field checks, writing the script and logons, Cancel,
 * scheduling, write errors and the browse buttons.
 */
#include "UiTestSupport.h"
#include "app/ULogonBatchFileCreator.h"
#include "app/ULogonBatchOptions.h"
#include "db/UOracleDBLogonOption.h"
#include "db/UPostgresDBLogonOption.h"
#include "platform/UIniFile.h"
#include "support/TestSupport.h"
#include "ui/common/UFormUtil.h"
#include "ui/main/ULogonBatchFileCreateDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::ReadAll;
using testsupport::TempHome;
using uitest::TRecordingNotifier;

namespace {

// Both logons of a user who has logged on, the source password holding characters that
// must never be shown or read as markup.
struct TLogons {
    TPostgresDBLogonOption Source;
    TOracleDBLogonOption Dest;
    TLogons() {
        Source.Username = "scott";
        Source.Password = "<b>se\"cret</b>";
        Source.Server = "db.example";
        Source.Database = "sales";
        Source.Port = "5432";
        Source.UseUnicode = "true";
        Dest.Username = "loader";
        Dest.Password = "tiger";
        Dest.Protocol = "TCP/IP Connect";
        Dest.Server = "ora.example";
        Dest.Port = "1521";
        Dest.Database = "ORCL";
        Dest.Mode = "normal";
        Dest.UseUnicode = "False";
    }
};

// A window over a session file in a private home, as the main window's creator makes it.
class BatchFileWindow : public ::testing::Test {
protected:
    TempHome Home;
    TLogons Logons;
    TLogonBatchFileCreator Creator;
    TRecordingNotifier Notifier;
    QStringList Opened;  // what was handed to the desktop
    // Both names derive from the private home. The window is expected to name the log file after
    // the session file with its extension swapped, so nightly.uld gives nightly.log.
    QString SessionFile = Home.FilePath("nightly.uld");
    QString BatchFile = Home.FilePath("nightly.sh");

    // Install hands the creator this fixture's notifier and opener, so windows that ShowDialog
    // makes record into the same Notifier and Opened as NewWindow's. The session file gets only a
    // [Load] section, so later checks can tell whether SourceDB and TargetDB were added.
    void SetUp() override {
        Creator.SetLogonOptions(&Logons.Source, &Logons.Dest);
        TLogonBatchFileCreateDlg::Install(Creator, Notifier, nullptr,
                                          [this](const QString& path) { Opened << path; });
        testsupport::WriteAll(SessionFile, "[Load]\r\nConvertType=TableToTable\r\n");
    }

    // Reads SessionFile when called, so a test that changes it first, as the empty-window test
    // clears it, gets a window over that value. Showing and waiting lets focus and visibility
    // checks see a mapped window.
    std::unique_ptr<TLogonBatchFileCreateDlg> NewWindow() {
        auto window = std::make_unique<TLogonBatchFileCreateDlg>(
            Creator.NewOptions(SessionFile), Notifier, nullptr, [this](const QString& path) { Opened << path; });
        uitest::ShowAndWait(*window);
        return window;
    }

    // Both helpers go through FindControl, so a wrong name fails the test with an Exception naming
    // the control and the window, rather than crashing.
    static QLineEdit& Edit(QWidget& window, const char* name) {
        return *FindControl<QLineEdit>(window, QString::fromLatin1(name));
    }
    static void Click(QWidget& window, const char* name) {
        FindControl<QPushButton>(window, QString::fromLatin1(name))->click();
    }
};

}  // namespace

TEST_F(BatchFileWindow, FilledFromSessionPathWithBothLogonsMasked) {
    const auto window = NewWindow();
    EXPECT_EQ(window->windowTitle(), "Create Batch File");
    EXPECT_EQ(Edit(*window, "edSessionFile").text(), SessionFile);
    EXPECT_EQ(Edit(*window, "edLogFile").text(), Home.FilePath("nightly.log"));
    EXPECT_EQ(Edit(*window, "edBatchFile").text(), BatchFile);
    EXPECT_EQ(window->focusWidget(), &Edit(*window, "edSessionFile"));

    const auto label = [&](const char* name) { return FindControl<QLabel>(*window, QString::fromLatin1(name)); };
    EXPECT_EQ(label("lblSourceType")->text(), "PostgreSQL (Source DB)");
    EXPECT_EQ(label("lblDestType")->text(), "Oracle (Target DB)");
    // Each value is quoted and each password becomes six asterisks whatever its length. The long
    // markup password and the five-letter target password both end up as "******".
    EXPECT_EQ(label("lblSourceParams")->text(),
              "postgres_username=\"scott\" postgres_password=\"******\" postgres_server=\"db.example\""
              " postgres_database=\"sales\" postgres_port=\"5432\" postgres_unicode=\"true\"");
    EXPECT_TRUE(label("lblDestParams")->text().contains("oracle_password=\"******\""));
    EXPECT_FALSE(label("lblDestParams")->text().contains("tiger"));
    // Plain text keeps any "<" or "&" in a server, database or user name shown as typed rather
    // than read as markup.
    for (const char* name : {"lblSourceType", "lblSourceParams", "lblDestType", "lblDestParams"})
        EXPECT_EQ(label(name)->textFormat(), Qt::PlainText) << name;
    EXPECT_TRUE(label("lblSourceParams")->wordWrap());

    const QStringList buttons = {FindControl<QPushButton>(*window, "btnOK")->text(),
                                 FindControl<QPushButton>(*window, "btnSchedule")->text(),
                                 FindControl<QPushButton>(*window, "btnCancel")->text()};
    // Qt reads a single "&" in a caption as a shortcut marker, so "&&" is a literal ampersand and
    // the button shows "Create & Schedule Task".
    EXPECT_EQ(buttons, QStringList({"OK", "Create && Schedule Task", "Cancel"}));
    EXPECT_TRUE(FindControl<QPushButton>(*window, "btnOK")->isDefault());
    uitest::Screenshot(*window, "batch-file");
}

TEST_F(BatchFileWindow, FailedCheckShowsItsMessageFocusesTheFieldAndWritesNothing) {
    const struct {
        const char* what;
        const char* field;  // cleared (or set to blanks) before OK; null: none
        const char* value;
        bool sourceLogonBroken;
        const char* message;
        const char* focus;  // focused control when the message shows
    } cases[] = {
        {"source logon", nullptr, "", true, "Please enter Username.", "btnOK"},
        {"session file", "edSessionFile", "", false, "Please enter sessoin file name.", "edSessionFile"},
        {"log file", "edLogFile", "", false, "Please enter log file name.", "edLogFile"},
        {"batch file", "edBatchFile", "", false, "Please enter batch file name.", "edBatchFile"},
        {"blanks only", "edLogFile", "   ", false, "Please enter log file name.", "edLogFile"},
    };
    // Each pass starts from a fresh window, an empty message log and no session file. That way the
    // last three checks show that a failed check neither writes a file nor opens anything.
    for (const auto& c : cases) {
        // The cases share the fixture's logons, so the username is restored on every pass; only
        // the first case breaks it.
        Logons.Source.Username = c.sourceLogonBroken ? "" : "scott";
        QFile::remove(SessionFile);
        Notifier.Entries.clear();
        const auto window = NewWindow();
        if (c.field) Edit(*window, c.field).setText(QString::fromLatin1(c.value));
        // OK is focused first, so a check that focuses no field of its own leaves OK focused,
        // which is what the logon case expects.
        FindControl<QPushButton>(*window, "btnOK")->setFocus();
        Click(*window, "btnOK");

        // Exactly one message per case: checking stops at the first failure, even though the
        // window keeps running.
        ASSERT_EQ(Notifier.Entries.size(), 1) << c.what;
        EXPECT_EQ(Notifier.Last().Text, c.message) << c.what;
        EXPECT_EQ(Notifier.Last().Kind, TMessageNotifier::TKind::Warning) << c.what;
        EXPECT_EQ(Notifier.Last().Focus, c.focus) << c.what;
        EXPECT_TRUE(window->isVisible()) << c.what;
        EXPECT_FALSE(QFile::exists(BatchFile)) << c.what;
        EXPECT_FALSE(QFile::exists(SessionFile)) << c.what;
        EXPECT_TRUE(Opened.isEmpty()) << c.what;
    }
}

TEST_F(BatchFileWindow, OpenFolderShowsTheFolderNotTheScript) {
    // WhenModal runs the handler once the named window opens modally inside ShowDialog. The queued
    // choice 0 answers the created-file box with its first button, "Open Folder", and the folder
    // path, not the script, reaches the opener.
    uitest::WhenModal("TLogonBatchFileCreateDlg", [&](QWidget& window) { Click(window, "btnOK"); });
    Notifier.Choices.enqueue(0);  // "Open Folder"
    ASSERT_TRUE(Creator.ShowDialog(SessionFile));
    ASSERT_TRUE(QFile::exists(BatchFile));
    EXPECT_EQ(Opened, QStringList{QFileInfo(BatchFile).absolutePath()});
}

TEST_F(BatchFileWindow, OkWritesScriptAndLogonsNamesItAndNeverOpensIt) {
    bool shown = false;
    uitest::WhenModal("TLogonBatchFileCreateDlg", [&](QWidget& window) {
        shown = true;
        Click(window, "btnOK");
    });
    // ShowDialog returns true here and also after Cancel in CancelCreatesNothing, so its result
    // does not tell which button closed the window.
    ASSERT_TRUE(Creator.ShowDialog(SessionFile));
    ASSERT_TRUE(shown);

    // Named, never opened: the desktop may run a script rather than show it.
    ASSERT_EQ(Notifier.Entries.size(), 1);
    EXPECT_EQ(Notifier.Last().Call, "Choose");
    EXPECT_EQ(Notifier.Last().Text, "File " + BatchFile + " Created.");
    EXPECT_EQ(Notifier.Last().Buttons, (QStringList{"Open Folder", "OK"}));
    EXPECT_TRUE(Opened.isEmpty());
    const QByteArray script = ReadAll(BatchFile);
    // The script is a sh script that execs the program with each argument in single quotes, such
    // as 'session=<path>'. QFile::encodeName gives the path in the byte form written to disk.
    EXPECT_TRUE(script.startsWith("#!/bin/sh\nexec ")) << script.constData();
    EXPECT_TRUE(script.contains("'session=" + QFile::encodeName(SessionFile) + "'")) << script.constData();
    EXPECT_TRUE(script.contains("'logfile=" + QFile::encodeName(Home.FilePath("nightly.log")) + "'"));
    EXPECT_TRUE(QFileInfo(BatchFile).isExecutable());

    // The [Load] section from SetUp survives. Both logons are stored under SourceDB and TargetDB
    // with their passwords, the markup password unchanged.
    const TIniFile ini(SessionFile);
    EXPECT_EQ(ini.ReadString("Load", "ConvertType"), "TableToTable");
    TPostgresDBLogonOption source;
    source.LoadFromIni(SessionFile, "SourceDB");
    EXPECT_EQ(source.Password, Logons.Source.Password);
    EXPECT_EQ(source.Server, "db.example");
    TOracleDBLogonOption dest;
    dest.LoadFromIni(SessionFile, "TargetDB");
    EXPECT_EQ(dest.Username, "loader");
    EXPECT_EQ(dest.Password, "tiger");
}

TEST_F(BatchFileWindow, CancelCreatesNothing) {
    const QByteArray before = ReadAll(SessionFile);
    // Clicking Cancel must leave even the session file byte-for-byte as it was, with no logon
    // sections added.
    uitest::WhenModal("TLogonBatchFileCreateDlg", [&](QWidget& window) { Click(window, "btnCancel"); });
    ASSERT_TRUE(Creator.ShowDialog(SessionFile));
    EXPECT_TRUE(Notifier.Entries.isEmpty());
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_FALSE(QFile::exists(BatchFile));
    EXPECT_EQ(ReadAll(SessionFile), before);
}

TEST_F(BatchFileWindow, CreateAndScheduleOffersTheCrontabLine) {
    QString line, comment, copied;
    bool readOnly = false;
    uitest::WhenModal("TLogonBatchFileCreateDlg", [&](QWidget& window) {
        // The schedule handler is registered inside the batch window's handler, before Schedule is
        // clicked, so it is waiting when that click opens the schedule dialog modally.
        uitest::WhenModal("TScheduleTaskDlg", [&](QWidget& schedule) {
            auto* edit = FindControl<QLineEdit>(schedule, "edCrontabLine");
            line = edit->text();
            readOnly = edit->isReadOnly();
            comment = FindControl<QLabel>(schedule, "lblComment")->text();
            FindControl<QPushButton>(schedule, "btnCopy")->click();
            copied = QApplication::clipboard()->text();
            FindControl<QPushButton>(schedule, "btnClose")->click();
        });
        Click(window, "btnSchedule");
    });
    ASSERT_TRUE(Creator.ShowDialog(SessionFile));

    // In crontab fields, "0 2 * * *" runs the script at minute 0 of hour 2 every day; the path is
    // single-quoted so blanks in it stay one word.
    EXPECT_EQ(line, "0 2 * * * '" + BatchFile + "'");
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(comment.startsWith("# ")) << comment.toStdString();
    EXPECT_TRUE(comment.contains("edit")) << comment.toStdString();
    EXPECT_EQ(copied, line);
    EXPECT_TRUE(QFile::exists(BatchFile));
    EXPECT_TRUE(TIniFile(SessionFile).SectionExists("SourceDB"));
    // Scheduling takes the place of the created-file message, so neither a message box nor the
    // desktop is involved.
    EXPECT_TRUE(Notifier.Entries.isEmpty()) << "no created message, no editor";
    EXPECT_TRUE(Opened.isEmpty());
}

// A path containing a newline cannot sit on one crontab line. Schedule therefore refuses with an
// error before writing anything: afterwards neither the script nor the SourceDB section exists.
TEST_F(BatchFileWindow, ScheduleRefusedBeforeWritingWhenNoCrontabLineCanHoldTheName) {
    const auto window = NewWindow();
    const QString badName = Home.FilePath("two\nlines.sh");
    Edit(*window, "edBatchFile").setText(badName);
    Click(*window, "btnSchedule");
    ASSERT_EQ(Notifier.Entries.size(), 1);
    EXPECT_EQ(Notifier.Last().Kind, TMessageNotifier::TKind::Error);
    EXPECT_TRUE(Notifier.Last().Text.contains("line break")) << Notifier.Last().Text.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(badName));
    EXPECT_FALSE(TIniFile(SessionFile).SectionExists("SourceDB"));
}

TEST_F(BatchFileWindow, WriteErrorIsShownAndTheWindowStaysOpen) {
    const auto window = NewWindow();
    // The folder does not exist, so writing the script fails; the error is reported and the window
    // stays open for another try.
    Edit(*window, "edBatchFile").setText(Home.FilePath("missing-folder/nightly.sh"));
    Click(*window, "btnOK");
    ASSERT_EQ(Notifier.Entries.size(), 1);
    EXPECT_EQ(Notifier.Last().Kind, TMessageNotifier::TKind::Error);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Opened.isEmpty());
}

// Filters are given to the notifier in the pipe form. The session browse opens an existing file
// and has no default extension; the log and batch browses save, with "log" and "sh" as default
// extensions.
TEST_F(BatchFileWindow, BrowseButtonsAskThroughTheNotifier) {
    const struct {
        const char* button;
        const char* field;
        const char* call;
        const char* filter;
        const char* defaultExt;
    } cases[] = {
        {"btnSessionFile", "edSessionFile", "OpenFileName",
         "Session files (*.uld *.ulq *.uls *.ula)|*.uld;*.ulq;*.uls;*.ula|All files (*)|*", ""},
        {"btnLogFile", "edLogFile", "SaveFileName", "Log files (*.log)|*.log", "log"},
        {"btnBatchFile", "edBatchFile", "SaveFileName", "Shell scripts (*.sh)|*.sh", "sh"},
    };
    const auto window = NewWindow();
    for (const auto& c : cases) {
        const QString chosen = Home.FilePath(QString::fromLatin1(c.field) + ".x");
        // Only one answer is queued, so the second click below gets none, and the field must keep
        // the name chosen first.
        Notifier.Files.enqueue(chosen);
        FindControl<QToolButton>(*window, c.button)->click();
        EXPECT_EQ(Notifier.Last().Call, c.call) << c.button;
        EXPECT_EQ(Notifier.Last().Text, c.filter) << c.button;
        EXPECT_EQ(Notifier.Last().DefaultExt, c.defaultExt) << c.button;
        EXPECT_EQ(Edit(*window, c.field).text(), chosen) << c.button;

        FindControl<QToolButton>(*window, c.button)->click();  // cancelled: the name stays
        EXPECT_EQ(Edit(*window, c.field).text(), chosen) << c.button;
    }
}

// With no session file the other two fields start empty. Choosing weekly.ula fills them as
// weekly.log and weekly.sh in the same folder.
TEST_F(BatchFileWindow, SessionChosenIntoAnEmptyWindowBringsTheOtherNames) {
    SessionFile.clear();
    const auto window = NewWindow();
    const QString chosen = Home.FilePath("weekly.ula");
    Notifier.Files.enqueue(chosen);
    FindControl<QToolButton>(*window, "btnSessionFile")->click();
    EXPECT_EQ(Edit(*window, "edSessionFile").text(), chosen);
    EXPECT_EQ(Edit(*window, "edLogFile").text(), Home.FilePath("weekly.log"));
    EXPECT_EQ(Edit(*window, "edBatchFile").text(), Home.FilePath("weekly.sh"));
}
