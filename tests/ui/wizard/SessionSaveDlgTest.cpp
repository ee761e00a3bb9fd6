/*
 * Tests the session save window both on its own and through TQtSessionSaveDialog and
 * TSessionManager. A fixed request supplies the starting path, the file filter and the caption;
 * Validate trims names and throws on blank ones. The tests check the window's texts, the browse
 * button, that a refused name keeps the window open, what Execute returns for each button, and
 * that saving with a batch file passes the saved file to the batch file creator.
 */
#include "app/ULogonBatchFileCreator.h"
#include "app/ULogonBatchOptions.h"
#include "platform/UException.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/USessionManager.h"
#include "support/TestSupport.h"
#include "ui/wizard/UQtSessionSaveDialog.h"
#include "ui/wizard/USessionSaveDlg.h"

#include "UiTestSupport.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The first field is the starting path shown in the name box, the second the filter passed to the
// file chooser, and the last the caption label.
const TSessionSaveDialog::TRequest kRequest{"/tmp/old.uld", "Import From Table Session(*.uld)|*.uld", "uld",
                                            "Save Session (From : DB: a  To : DB: b)"};

// Refuses an empty name as the session saver does; any other name is taken as it is.
QString Validate(const QString& name) {
    // The window catches this throw and reports its text through the notifier.
    if (name.trimmed().isEmpty()) throw Exception("Please choose/enter Sessoin file.");
    return name.trimmed();
}
}  // namespace

TEST(SessionSaveDlg, ShowsTheSessionAndItsFileWithThreeButtons) {
    uitest::TRecordingNotifier notifier;
    TSessionSaveDlg window(kRequest, Validate, notifier);
    EXPECT_EQ(window.objectName(), "TSessionSaveDlg");
    EXPECT_EQ(window.windowTitle(), "Save Session");
    EXPECT_EQ(window.findChild<QLabel*>("lblSession")->text(), "Save Session (From : DB: a  To : DB: b)");
    EXPECT_EQ(window.FileNameEdit().text(), "/tmp/old.uld");
    EXPECT_EQ(window.OkButton().text(), "OK");
    // In Qt button text, "&&" shows a single ampersand.
    EXPECT_EQ(window.SaveAndMakeBatchFileButton().text(), "Save && Make Batch File");
    EXPECT_EQ(window.CancelButton().text(), "Cancel");
    EXPECT_TRUE(window.OkButton().isDefault());

    // The queued path is the answer to the next SaveFileName call that browsing makes.
    notifier.Files.enqueue("/tmp/chosen.uld");
    window.findChild<QToolButton*>("btnBrowse")->click();
    EXPECT_EQ(notifier.Last().Call, "SaveFileName");
    EXPECT_EQ(notifier.Last().Text, "Import From Table Session(*.uld)|*.uld");
    EXPECT_EQ(window.FileNameEdit().text(), "/tmp/chosen.uld");
}

TEST(SessionSaveDlg, ARefusedNameIsSaidAndTheWindowStays) {
    uitest::TRecordingNotifier notifier;
    TSessionSaveDlg window(kRequest, Validate, notifier);
    uitest::ShowAndWait(window);
    window.FileNameEdit().setText("   ");
    window.OkButton().click();
    ASSERT_EQ(notifier.Entries.size(), 1);
    EXPECT_EQ(notifier.Last().Text, "Please choose/enter Sessoin file.");
    EXPECT_EQ(notifier.Last().Focus, "edtFileName");
    EXPECT_TRUE(window.isVisible());
    // Button stays Cancel until a name is accepted.
    EXPECT_EQ(window.Button(), TSessionSaveDialog::TButton::Cancel);

    window.FileNameEdit().setText(" /tmp/new.uld ");
    window.SaveAndMakeBatchFileButton().click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Button(), TSessionSaveDialog::TButton::SaveAndMakeBatchFile);
    // The spaces around the name are gone, because the path comes back from Validate.
    EXPECT_EQ(window.Path(), "/tmp/new.uld");
}

TEST(SessionSaveDlg, TheWindowAnswersWithTheButtonAndPath) {
    uitest::TRecordingNotifier notifier;
    TQtSessionSaveDialog dialog(notifier);
    const struct {
        const char* Button;
        TSessionSaveDialog::TButton Expected;
        QString Path;
    } cases[] = {{"btnOK", TSessionSaveDialog::TButton::Ok, "/tmp/old.uld"},
                 {"btnSaveAndMakeBatchFile", TSessionSaveDialog::TButton::SaveAndMakeBatchFile, "/tmp/old.uld"},
                 {"btnCancel", TSessionSaveDialog::TButton::Cancel, ""}};
    for (const auto& c : cases) {
        // Registered before Execute, which blocks until the handler clicks a button.
        uitest::WhenModal("TSessionSaveDlg", [&](QWidget& window) {
            window.findChild<QPushButton*>(c.Button)->click();
        });
        QString path;
        EXPECT_EQ(dialog.Execute(kRequest, Validate, path), c.Expected) << c.Button;
        // Cancel gives an empty path; both saving buttons give the request's path.
        EXPECT_EQ(path, c.Path) << c.Button;
    }
}

TEST(SessionSaveDlg, SaveAndMakeBatchFileSavesThenOpensTheBatchFileWindowForThatFile) {
    testsupport::TempHome home;
    uitest::TRecordingNotifier notifier;
    TQtSessionSaveDialog dialog(notifier);
    // Stands in for the batch file window so the test does not block on it.
    struct TNoWindow : TBatchFileCreator::TDialog {
        void ShowModal() override {}
    };
    TLogonBatchFileCreator creator;
    QString presetFor;
    // The factory receives the batch options, so the file they were preset for can be checked
    // after the save.
    creator.SetDialogFactory([&](std::unique_ptr<TLogonBatchOptions> options) -> std::unique_ptr<TBatchFileCreator::TDialog> {
        presetFor = options->SessionFile;
        return std::make_unique<TNoWindow>();
    });
    TSessionManager manager;
    manager.SetPrompt(&notifier);
    manager.SetSaveDialog(&dialog);
    manager.SetLogonBatchFileCreator(&creator);
    TDBToDBSessionObjectFactory sessions;
    auto session = sessions.NewSession(TConvertTypeOptions::FromConvertType("TableToTable"));
    const QString file = home.FilePath("made.uld");
    uitest::WhenModal("TSessionSaveDlg", [&](QWidget& window) {
        window.findChild<QLineEdit*>("edtFileName")->setText(file);
        window.findChild<QPushButton*>("btnSaveAndMakeBatchFile")->click();
    });
    EXPECT_TRUE(manager.SaveWithDialog(*session));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(session->FileName(), file);
    EXPECT_EQ(presetFor, file);
}
