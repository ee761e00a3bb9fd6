/*
 * Exercises the save paths of the session manager, with a gmock prompt and a scripted save dialog
 * plugged into it in SetUp. The tests cover when it asks to save, what path a save through the
 * dialog writes, how entered names are validated, and what the template writer puts in its file.
 * FilledSession builds a TableToTable session with a source schema, source table and destination
 * table set. The tests then read back the files written under the temporary home's folders.
 */
#include "SessionTestSupport.h"

#include "platform/UException.h"
#include "platform/UMessagePrompt.h"
#include "platform/UUserFolders.h"
#include "session/USessionManager.h"
#include "session/USessionSaver.h"
#include "session/USessionTemplateWriter.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

using ::testing::_;
using ::testing::Return;
using testsupport::ReadAll;

namespace {
// Confirm's return value plays the user's answer to the question shown.
class MockPrompt : public TMessagePrompt {
public:
    MOCK_METHOD(void, ShowError, (const QString&), (override));
    MOCK_METHOD(void, ShowInfo, (const QString&), (override));
    MOCK_METHOD(bool, Confirm, (const QString&), (override));
};

// Enters a name and presses a button; records what the window was given.
class FakeSaveDialog : public TSessionSaveDialog {
public:
    // The text the dialog hands to the manager's validator as if the user typed it.
    QString EnteredName;
    TButton Button = TButton::Ok;
    TRequest Shown;
    QString BatchFileFor;

    // Records the request, then, for any button but Cancel, runs the validator on EnteredName and
    // writes the accepted path out; a validator that throws ends Execute with that exception.
    // Cancel leaves path untouched.
    TButton Execute(const TRequest& request, const TValidator& validate, QString& path) override {
        Shown = request;
        if (Button != TButton::Cancel) path = validate(EnteredName);
        return Button;
    }
    // Records which session file a batch file was offered for; it stays empty when the manager
    // never asks.
    void ShowBatchFileWindow(const QString& sessionFile, TLogonBatchFileCreator*) override {
        BatchFileFor = sessionFile;
    }
};

class SessionSaver : public SessionTest {
protected:
    MockPrompt Prompt;
    FakeSaveDialog Dialog;
    TSessionManager Manager;

    // The manager reaches the prompt and dialog through these pointers, so both must be set before
    // any test calls it.
    void SetUp() override {
        Manager.SetPrompt(&Prompt);
        Manager.SetSaveDialog(&Dialog);
    }
    std::unique_ptr<TConvertSession> FilledSession() {
        auto session = NewSession("TableToTable");
        TableSource(*session).SetSchema("public");
        TableSource(*session).SetTable("orders");
        TableDest(*session).SetTable("ORDERS");
        return session;
    }
};
}  // namespace

TEST_F(SessionSaver, AsksOnlyForChangedSessionsThatAreNotBlank) {
    // Neither a blank session nor one that matches its saved file may prompt at all.
    EXPECT_CALL(Prompt, Confirm(_)).Times(0);
    EXPECT_FALSE(Manager.AskToSave(*NewSession("TableToTable")));  // blank

    auto session = FilledSession();
    session->SaveToFile(Path("s.uld"));
    EXPECT_FALSE(Manager.AskToSave(*session));  // unchanged
    ::testing::Mock::VerifyAndClearExpectations(&Prompt);

    // Changing one option after the save makes the session differ from its file, so the question
    // is asked. It names the file after a CRLF, and a true answer makes AskToSave return true.
    session->MiscOptions().ErrorsToAllow = 9;
    EXPECT_CALL(Prompt, Confirm(QString("Save changed session now?\r\n") + Path("s.uld"))).WillOnce(Return(true));
    EXPECT_TRUE(Manager.AskToSave(*session));
}

// "my orders" has no folder, so it lands in the documents data folder with its space turned to "_"
// and ".uld" appended. SaveAndMakeBatchFile also offers a batch file for the saved path.
TEST_F(SessionSaver, SavesTheNameTheWindowAccepts) {
    auto session = FilledSession();
    Dialog.EnteredName = "my orders";
    Dialog.Button = TSessionSaveDialog::TButton::SaveAndMakeBatchFile;
    EXPECT_TRUE(Manager.SaveWithDialog(*session));
    const QString expected = TUserFolders::DocumentsDataFolder() + "my_orders.uld";
    EXPECT_EQ(session->FileName(), expected);
    EXPECT_TRUE(ReadAll(expected).contains("DestTable=ORDERS"));
    EXPECT_EQ(Dialog.BatchFileFor, expected);
    EXPECT_EQ(Dialog.Shown.Label, "Save Session (From : DB: , Table: public.orders  To : DB: , Table: ORDERS)");
    EXPECT_EQ(Dialog.Shown.Filter, "Import From Table Session(*.uld)|*.uld");
    EXPECT_EQ(Dialog.Shown.DefaultExt, "uld");

    auto other = FilledSession();
    Dialog.Button = TSessionSaveDialog::TButton::Cancel;
    Dialog.BatchFileFor.clear();
    // Cancel returns false and no batch file is offered.
    EXPECT_FALSE(Manager.SaveWithDialog(*other));
    EXPECT_EQ(Dialog.BatchFileFor, "");
}

// A session with a file and unsaved changes is still not written when the window is cancelled; the
// file bytes stay the same.
TEST_F(SessionSaver, ACancelledWindowIsNotASaveEvenWhenTheSessionHasAFile) {
    auto session = FilledSession();
    session->SaveToFile(Path("kept.uld"));
    const QByteArray before = ReadAll(Path("kept.uld"));
    session->MiscOptions().ErrorsToAllow = 9;
    Dialog.Button = TSessionSaveDialog::TButton::Cancel;
    EXPECT_FALSE(Manager.SaveWithDialog(*session));
    EXPECT_EQ(ReadAll(Path("kept.uld")), before);
    EXPECT_EQ(Dialog.BatchFileFor, "");
}

// Entered names are trimmed; one with no folder goes to the documents data folder with spaces as
// "_". A name with a folder keeps it; ".uld" is added only when no extension was typed, so "y.ula"
// stays as typed.
TEST_F(SessionSaver, ValidatesEnteredNames) {
    const QString folder = Path("given");
    QDir().mkpath(folder);
    struct Case {
        QString Entered;
        QString Path;
    } cases[] = {
        {"  plain name  ", TUserFolders::DocumentsDataFolder() + "plain_name.uld"},
        {folder + "/x", folder + "/x.uld"},
        {folder + "/y.ula", folder + "/y.ula"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSessionSaver::ValidateFileName(c.Entered, "uld"), c.Path);
        // Validation creates the file holding a single newline, which proves the path can be
        // written.
        EXPECT_EQ(ReadAll(c.Path), "\n");  // created as a test
    }
    struct Refused {
        QString Entered;
        QString Message;
    } refused[] = {
        {"   ", "Please choose/enter Sessoin file."},
        {folder + "/missing/z.uld", "Can not create Session file \"" + folder + "/missing/z.uld\": "},
    };
    for (const Refused& r : refused) {
        try {
            TSessionSaver::ValidateFileName(r.Entered, "uld");
            ADD_FAILURE() << "accepted " << r.Entered.toStdString();
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(r.Message)) << e.Message().toStdString();
        }
    }
}

// The template copy goes to the data folder as "recent.uld". It starts with a blank line and the
// [Load] section, and it leaves the session without a file name, without recent files, and without
// a ".bak" beside the copy.
TEST_F(SessionSaver, TemplateCopyHoldsTheSettingsOnly) {
    auto session = FilledSession();
    const QString path = TSessionTemplateWriter::Write(*session);
    EXPECT_EQ(path, TUserFolders::DataFolder() + "recent.uld");
    const QByteArray text = ReadAll(path);
    EXPECT_TRUE(text.startsWith("\n[Load]\nConvertType=TableToTable\n")) << text.constData();
    EXPECT_EQ(session->FileName(), "");
    EXPECT_TRUE(session->RecentFiles().Items().isEmpty());
    EXPECT_FALSE(QFile::exists(path + ".bak"));
}
