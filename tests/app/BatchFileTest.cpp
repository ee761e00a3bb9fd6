/*
 * Tests how batch-file options turn a session file into a log file name and a batch file name, and
 * how they check their entries in a fixed order. They also check how passwords are masked in the
 * preview and the exact bytes of the shell script and the Windows batch line. The generated script
 * is run against a fake program in a folder with a hostile name, and its file mode is checked
 * under several umasks. Further tests cover the crontab line, writing the logons into the session
 * file rather than the script, and how the creator hands its logons and preset names to the dialog
 * factory and the application.
 */
#include "app/UBatchOptions.h"
#include "app/ULogonBatchFileCreator.h"
#include "app/ULogonBatchOptions.h"
#include "app/UTarnlight.h"
#include "db/UOracleDBLogonOption.h"
#include "db/UPostgresDBLogonOption.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::ReadAll;
using testsupport::TempHome;
using testsupport::WriteAll;

namespace {

// Fills every field of the source logon with valid values. The password holds a double quote, so
// the masking and script tests can prove that no part of it leaks.
void FillSource(TPostgresDBLogonOption& logon) {
    logon.Username = "scott";
    logon.Password = "se\"cret";
    logon.Server = "db.example";
    logon.Database = "sales";
    logon.Port = "5432";
    logon.UseUnicode = "true";
}

// A complete destination logon; its password "tiger" is searched for later in the preview and in
// the script.
void FillDest(TOracleDBLogonOption& logon) {
    logon.Username = "loader";
    logon.Password = "tiger";
    logon.Protocol = "TCP/IP Connect";
    logon.Server = "ora.example";
    logon.Port = "1521";
    logon.Database = "ORCL";
    logon.Mode = "normal";
    logon.UseUnicode = "False";
}

// Sets the process umask for one test and puts the old one back.
class UmaskGuard {
public:
    // ::umask sets the new mask at once and returns the previous one, which is kept so the
    // destructor can put it back.
    explicit UmaskGuard(mode_t mask) : FOld(::umask(mask)) {}
    ~UmaskGuard() { ::umask(FOld); }
    // Not copyable, so the old mask is restored exactly once.
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t FOld;
};

// Keeps the permission bits plus setuid, setgid and sticky (07777) and drops the file-type bits. A
// failed stat gives 0, which matches none of the expected modes, so a missing file fails the
// check.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// A name that would run commands, split words or end the line if it reached the shell
// unquoted.
const QString kHostileName = QStringLiteral("a b 'q' \"d\" $(touch p1) `touch p2`; touch p3 & \\x %HOME%\nline2");

}  // namespace

// Each row gives a session file and the log, shell and batch names expected from it. Only a
// trailing extension is swapped, whatever its case.
TEST(BatchFileNames, DerivedFromSessionFile) {
    struct Case { const char* session; const char* log; const char* sh; const char* bat; } cases[] = {
        {"C:\\S\\a.uld", "C:\\S\\a.log", "C:\\S\\a.sh", "C:\\S\\a.bat"},
        {"/home/u/nightly.ula", "/home/u/nightly.log", "/home/u/nightly.sh", "/home/u/nightly.bat"},
        // only the file's own extension is replaced, never the same text in a folder name
        {"/x/a.uld.d/b.uld", "/x/a.uld.d/b.log", "/x/a.uld.d/b.sh", "/x/a.uld.d/b.bat"},
        {"/srv/nightly.uld.d/orders.uld", "/srv/nightly.uld.d/orders.log", "/srv/nightly.uld.d/orders.sh",
         "/srv/nightly.uld.d/orders.bat"},
        {"/x/A.ULD/a.uld", "/x/A.ULD/a.log", "/x/A.ULD/a.sh", "/x/A.ULD/a.bat"},
        {"/x/b.uld/a.ULD", "/x/b.uld/a.log", "/x/b.uld/a.sh", "/x/b.uld/a.bat"},
        // no extension: appended, so the log never is the session file itself
        {"/x/my.dir/session", "/x/my.dir/session.log", "/x/my.dir/session.sh", "/x/my.dir/session.bat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TBatchOptions::LogFileFor(c.session), c.log) << c.session;
        EXPECT_EQ(TBatchOptions::BatchFileFor(c.session, TBatchFileFormat::ShellScript), c.sh) << c.session;
        EXPECT_EQ(TBatchOptions::BatchFileFor(c.session, TBatchFileFormat::WindowsBatch), c.bat) << c.session;
    }
    // PresetFromSessionFile fills the session, log and batch names at once, and the batch
    // extension follows Format (.sh here).
    TBatchOptions options;
    options.Format = TBatchFileFormat::ShellScript;
    options.PresetFromSessionFile("/s/a.uls");
    EXPECT_EQ(options.SessionFile, "/s/a.uls");
    EXPECT_EQ(options.LogFile, "/s/a.log");
    EXPECT_EQ(options.BatchFile, "/s/a.sh");
}

// Each case makes one more check pass than the case before it. The expected message is that of the
// first check that fails, and ErrorField names the entry to focus. Logon failures leave it at
// None.
TEST(BatchFileOptions, ValidatesInOrderAndWritesNothingOnFailure) {
    TempHome home;
    struct Case {
        const char* what;
        bool sourceOk, destOk, session, log, batch;
        const char* message;  // null: valid
        TBatchOptions::TField field;
    } cases[] = {
        {"everything missing", false, false, false, false, false, "Please enter Username.", TBatchOptions::TField::None},
        {"destination logon", true, false, false, false, false, "Please select or input Database",
         TBatchOptions::TField::None},
        {"session file", true, true, false, true, true, "Please enter sessoin file name.",
         TBatchOptions::TField::SessionFile},
        {"log file", true, true, true, false, false, "Please enter log file name.", TBatchOptions::TField::LogFile},
        {"batch file", true, true, true, true, false, "Please enter batch file name.",
         TBatchOptions::TField::BatchFile},
        {"complete", true, true, true, true, true, nullptr, TBatchOptions::TField::None},
    };
    for (const auto& c : cases) {
        TPostgresDBLogonOption source;
        TOracleDBLogonOption dest;
        if (c.sourceOk) FillSource(source);
        if (c.destOk) FillDest(dest);
        else dest.Username = dest.Password = "x";  // fails on the database only
        TLogonBatchOptions options;
        options.SourceLogonOption = &source;
        options.DestLogonOption = &dest;
        // The program path the generated batch line will run.
        options.SetExePath("/opt/tarnlight/bin/tarnlight");
        if (c.session) options.SessionFile = home.FilePath("s.uld");
        if (c.log) options.LogFile = home.FilePath("s.log");
        if (c.batch) options.BatchFile = home.FilePath("s.sh");
        // Worked out even when the case leaves BatchFile empty, so the check that no file exists
        // looks at the name that would have been used.
        const QString batchFile = home.FilePath("s.sh");

        options.ErrorField = TBatchOptions::TField::LogFile;  // left from an earlier failure
        // Because ErrorField starts at LogFile, the cases that expect None prove that validation
        // resets it.
        EXPECT_EQ(options.ValidateAndCreate(), c.message == nullptr) << c.what;
        EXPECT_EQ(options.ErrorField, c.field) << c.what;
        if (c.message) {
            EXPECT_EQ(options.ErrorMessage, c.message) << c.what;
            // A failed check writes neither the batch file nor the session file.
            EXPECT_FALSE(QFile::exists(batchFile)) << c.what;
            EXPECT_FALSE(QFile::exists(home.FilePath("s.uld"))) << c.what;
        } else {
            EXPECT_TRUE(QFile::exists(batchFile)) << c.what;
        }
        // Removes both files so the next case starts with neither present.
        QFile::remove(batchFile);
        QFile::remove(home.FilePath("s.uld"));
    }

    TBatchOptions bare;  // without logons only the names are checked
    bare.SessionFile = "a.uld";
    bare.LogFile = "a.log";
    bare.BatchFile = "a.sh";
    // Three non-empty names are enough once no logon is attached.
    EXPECT_TRUE(bare.Validate());
}

TEST(BatchFileOptions, PreviewMasksPasswordsOnly) {
    TPostgresDBLogonOption source;
    FillSource(source);
    TOracleDBLogonOption dest;
    FillDest(dest);
    TLogonBatchOptions options;
    // With no logons attached, the type and parameter texts are empty.
    EXPECT_EQ(options.GetSourceTypeText(), "");
    EXPECT_EQ(options.GetSourceParamsText(), "");
    options.SourceLogonOption = &source;
    options.DestLogonOption = &dest;

    EXPECT_EQ(options.GetSourceTypeText(), "PostgreSQL (Source DB)");
    EXPECT_EQ(options.GetDestTypeText(), "Oracle (Target DB)");
    // A quote inside the password must not let its tail through.
    EXPECT_EQ(options.GetSourceParamsText(),
              " postgres_username=\"scott\" postgres_password=\"******\" postgres_server=\"db.example\""
              " postgres_database=\"sales\" postgres_port=\"5432\" postgres_unicode=\"true\"");
    // The expected text is the logon's own parameter text with only the password value replaced,
    // so every other parameter must appear unmasked.
    EXPECT_EQ(options.GetDestParamsText(),
              QString(dest.GetParamsText()).replace("=\"tiger\"", "=\"******\""));
    // An empty password is still shown as asterisks, so the preview does not reveal whether a
    // password is set.
    source.Password.clear();
    EXPECT_TRUE(options.GetSourceParamsText().contains("postgres_password=\"******\""));
}

// Each word is wrapped in single quotes, and a single quote inside a word becomes '\'' (close,
// escaped quote, reopen). For example, o'brien is written 'o'\''brien'. Semicolons, $(),
// backticks, backslashes and newlines pass through literally, and non-ASCII names are written in
// the file-name encoding.
TEST(BatchFileFormat, ShellScriptBytes) {
    struct Case { QString exe, session, log; QByteArray expected; } cases[] = {
        {"/opt/tarnlight/bin/tarnlight", "/srv/s/nightly.uld", "/srv/s/nightly.log",
         "#!/bin/sh\nexec '/opt/tarnlight/bin/tarnlight' 'session=/srv/s/nightly.uld' "
         "'logfile=/srv/s/nightly.log'\n"},
        {"/opt/my apps/tarnlight", "/home/o'brien/it's.uld", "/tmp/a;b $(rm -rf ~) `id`.log",
         "#!/bin/sh\nexec '/opt/my apps/tarnlight' 'session=/home/o'\\''brien/it'\\''s.uld' "
         "'logfile=/tmp/a;b $(rm -rf ~) `id`.log'\n"},
        {"/x/t", "/s/\"q\" \\ & | > *.uld", "/s/new\nline.log",
         "#!/bin/sh\nexec '/x/t' 'session=/s/\"q\" \\ & | > *.uld' 'logfile=/s/new\nline.log'\n"},
        {"/x/t", "/s/caf\u00e9.uld", "/s/''.log",
         "#!/bin/sh\nexec '/x/t' 'session=/s/caf\xc3\xa9.uld' 'logfile=/s/'\\'''\\''.log'\n"},
        // relative names are made absolute: a scheduler starts elsewhere
        {"/x/t", "rel/a.uld", "a.log",
         "#!/bin/sh\nexec '/x/t' 'session=" + QFile::encodeName(QDir::currentPath()) + "/rel/a.uld' 'logfile=" +
             QFile::encodeName(QDir::currentPath()) + "/a.log'\n"},
    };
    for (const auto& c : cases) {
        TBatchOptions options;
        options.Format = TBatchFileFormat::ShellScript;
        options.SetExePath(c.exe);
        options.SessionFile = c.session;
        options.LogFile = c.log;
        EXPECT_EQ(options.GetBatchFileText(), c.expected) << c.session.toStdString();
    }
}

// The Windows line keeps the names as entered, double-quoted and not made absolute, puts two
// spaces after the program path and ends in CRLF.
TEST(BatchFileFormat, WindowsBatchLineAsEntered) {
    TBatchOptions options;
    options.Format = TBatchFileFormat::WindowsBatch;
    options.SetExePath("C:\\Tools\\App.exe");
    options.SessionFile = "C:\\My Sessions\\a.uld";
    options.LogFile = "rel\\a.log";
    EXPECT_EQ(options.GetBatchFileText(),
              "\"C:\\Tools\\App.exe\"  session=\"C:\\My Sessions\\a.uld\" logfile=\"rel\\a.log\"\r\n");
}

// Runs the generated script for real and checks that the program receives exactly its three words,
// with nothing inside a name executed.
TEST(BatchFileScript, RunsTheProgramWithExactlyItsThreeWordsAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A fixed umask of 022 makes the script's mode predictable: 0777 & ~022 = 0755.
    UmaskGuard umask(022);
    const QString hostile = dir.filePath(kHostileName);
    ASSERT_TRUE(QDir().mkpath(hostile));
    const QString argsFile = dir.filePath("args.bin");
    // The fake program's own path also holds the hostile name after a space, so the exe word gets
    // the same quoting test.
    const QString fake = hostile + "/fake " + kHostileName;
    // The fake writes $0 and each argument, each ended by a NUL, so word boundaries survive spaces
    // and newlines. The path of the argument file is quoted with ShellQuote, and the exit code 7
    // shows the script passes on the program's status.
    WriteAll(fake, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > " + TBatchOptions::ShellQuote(QFile::encodeName(argsFile)) +
                       "\nexit 7\n");
    ASSERT_TRUE(QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    TBatchOptions options;
    options.Format = TBatchFileFormat::ShellScript;
    options.SetExePath(fake);
    // The session, log and script names all sit in the hostile folder and carry the hostile name.
    options.PresetFromSessionFile(hostile + "/" + kHostileName + ".uld");
    ASSERT_TRUE(options.ValidateAndCreate());
    EXPECT_EQ(options.GetCreatedMessage(), "File " + options.BatchFile + " Created.");
    EXPECT_EQ(ModeOf(options.BatchFile), mode_t(0755));
    // A snapshot of the temporary folder, compared after each run to detect files created by
    // injected commands.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    // Runs the script once through sh and once directly, so its shebang and execute bit are
    // exercised too.
    const QList<QStringList> commands = {{"sh", options.BatchFile}, {options.BatchFile}};
    for (const QStringList& command : commands) {
        QFile::remove(argsFile);
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(command.first(), command.mid(1));
        ASSERT_TRUE(process.waitForFinished(10000)) << command.first().toStdString();
        EXPECT_EQ(process.exitCode(), 7) << "the script's exit code is the program's";
        // Every word ends in a NUL, so the split leaves an empty last element; that is why
        // expected ends in "".
        const QList<QByteArray> words = ReadAll(argsFile).split('\0');
        const QList<QByteArray> expected = {QFile::encodeName(fake),
                                            QFile::encodeName("session=" + options.SessionFile),
                                            QFile::encodeName("logfile=" + options.LogFile), ""};
        EXPECT_EQ(words, expected);
        // Nothing inside a name ran: no file appeared beside the expected ones.
        QStringList after = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // The argument file is the only new entry allowed.
        after.removeAll("args.bin");
        EXPECT_EQ(after, before);
        // Only the fake and the script are there: the touch commands in the name made no p1, p2 or
        // p3.
        EXPECT_EQ(QDir(hostile).entryList(QDir::Files).size(), 2);  // the fake and the script
    }
}

// The script is created with mode 0777 masked by the umask. For example, umask 027 gives 0777 &
// ~027 = 0750.
TEST(BatchFileScript, ExecutableAsTheUmaskAllows) {
    QTemporaryDir dir;
    struct Case { mode_t umask; mode_t mode; } cases[] = {{022, 0755}, {027, 0750}, {077, 0700}, {0, 0777}};
    for (const auto& c : cases) {
        UmaskGuard umask(c.umask);
        TBatchOptions options;
        options.Format = TBatchFileFormat::ShellScript;
        // QString::number prints the umask in decimal (022 gives "18"), which gives each case its
        // own file.
        options.PresetFromSessionFile(dir.filePath(QString::number(c.umask) + ".uld"));
        // Creates the file directly, without validation.
        options.CreateBatchFile();
        // std::oct prints the umask in octal in a failure message.
        EXPECT_EQ(ModeOf(options.BatchFile), c.mode) << std::oct << c.umask;
    }
}

// Each filter is a description, a bar, then the pattern.
TEST(BatchFileNames, FileDialogFilterOfEachFormat) {
    EXPECT_EQ(TBatchOptions::BatchFileFilter(TBatchFileFormat::ShellScript), "Shell scripts (*.sh)|*.sh");
    EXPECT_EQ(TBatchOptions::BatchFileFilter(TBatchFileFormat::WindowsBatch), "Batch files (*.bat)|*.bat");
}

// The default schedule is 0 2 * * *. The path is single-quoted and % is escaped as \%, since cron
// turns an unescaped % into a newline. A path holding a newline cannot fit on one crontab line and
// throws.
TEST(BatchFileScript, CrontabLine) {
    TBatchOptions options;
    options.BatchFile = "/srv/jobs/it's 100%.sh";
    EXPECT_EQ(options.GetCrontabLine(), "0 2 * * * '/srv/jobs/it'\\''s 100\\%.sh'");
    EXPECT_EQ(options.GetCrontabLine("30 1 * * 1-5"), "30 1 * * 1-5 '/srv/jobs/it'\\''s 100\\%.sh'");
    options.BatchFile = "/srv/jobs/two\nlines.sh";
    EXPECT_THROW(options.GetCrontabLine(), Exception);
}

TEST(BatchFileCreation, LogonsGoIntoTheSessionFileOnly) {
    TempHome home;
    TPostgresDBLogonOption source;
    FillSource(source);
    TOracleDBLogonOption dest;
    FillDest(dest);
    const QString sessionFile = home.FilePath("nightly.uld");
    // A section already in the session file must survive the logons being added.
    WriteAll(sessionFile, "[Load]\nSourceType=Table\n");

    TLogonBatchFileCreator creator;
    creator.SetLogonOptions(&source, &dest);
    // NewOptions binds the creator's logons and presets the names from the session file.
    const auto options = creator.NewOptions(sessionFile);
    options->Format = TBatchFileFormat::ShellScript;
    options->BatchFile = home.FilePath("nightly.sh");
    ASSERT_TRUE(options->ValidateAndCreate()) << options->ErrorMessage.toStdString();

    // The session file gains SourceDB and TargetDB sections whose stored passwords differ from the
    // plain ones and are flagged PasswordEncrypted.
    const TIniFile ini(sessionFile);
    EXPECT_EQ(ini.ReadString("Load", "SourceType"), "Table");
    for (const char* section : {"SourceDB", "TargetDB"}) {
        const QString stored = ini.ReadString(section, "Password");
        EXPECT_FALSE(stored.isEmpty()) << section;
        EXPECT_NE(stored, section == QString("SourceDB") ? source.Password : dest.Password) << section;
        EXPECT_TRUE(ini.ReadBool(section, "PasswordEncrypted", false)) << section;
    }
    // Loading the sections back gives the original values, so the stored password form can be
    // reversed.
    TPostgresDBLogonOption sourceBack;
    sourceBack.LoadFromIni(sessionFile, "SourceDB");
    EXPECT_EQ(sourceBack.Password, source.Password);
    EXPECT_EQ(sourceBack.Server, source.Server);
    TOracleDBLogonOption destBack;
    destBack.LoadFromIni(sessionFile, "TargetDB");
    EXPECT_EQ(destBack.Password, dest.Password);
    // Owner-only mode, since the file holds the logons.
    EXPECT_EQ(ModeOf(sessionFile), mode_t(0600));

    // The script has exactly two lines (shebang and exec) and holds no username, password or logon
    // parameter prefix.
    const QByteArray script = ReadAll(options->BatchFile);
    EXPECT_EQ(script.count('\n'), 2);
    for (const char* secret : {"se\"cret", "tiger", "scott", "postgres_", "oracle_"})
        EXPECT_FALSE(script.contains(secret)) << secret;
}

namespace {
// Test dialog that only counts ShowModal calls through a shared counter and keeps the options it
// was given.
class RecordingDialog : public TBatchFileCreator::TDialog {
public:
    RecordingDialog(std::unique_ptr<TLogonBatchOptions> options, int& shown) : Options(std::move(options)), FShown(shown) {}
    void ShowModal() override { ++FShown; }
    std::unique_ptr<TLogonBatchOptions> Options;

private:
    int& FShown;
};
}  // namespace

TEST(BatchFileCreation, WindowGetsTheLogonsAndPresetNames) {
    TPostgresDBLogonOption source;
    TOracleDBLogonOption dest;
    TLogonBatchFileCreator creator;
    creator.SetLogonOptions(&source, &dest);
    // Without a dialog factory, ShowDialog returns false and shows nothing.
    EXPECT_FALSE(creator.ShowDialog("/s/a.uld")) << "no window layer installed";

    int shown = 0;
    TLogonBatchOptions* seen = nullptr;
    // The factory receives options already bound to the creator's logons and preset from the given
    // session file.
    creator.SetDialogFactory([&](std::unique_ptr<TLogonBatchOptions> options) {
        seen = options.get();
        EXPECT_EQ(options->SourceLogonOption, &source);
        EXPECT_EQ(options->DestLogonOption, &dest);
        EXPECT_EQ(options->SessionFile, "/s/a.uld");
        EXPECT_EQ(options->LogFile, "/s/a.log");
        // The extension comes from BatchFileExtension, not a fixed .sh or .bat.
        EXPECT_EQ(options->BatchFile, "/s/a" + TBatchOptions::BatchFileExtension());
        return std::make_unique<RecordingDialog>(std::move(options), shown);
    });
    EXPECT_TRUE(creator.ShowDialog("/s/a.uld"));
    EXPECT_EQ(shown, 1);
    EXPECT_NE(seen, nullptr);

    creator.SetDialogFactory([&](std::unique_ptr<TLogonBatchOptions> options) {
        EXPECT_EQ(options->SessionFile, "");
        EXPECT_EQ(options->BatchFile, "");
        return std::make_unique<RecordingDialog>(std::move(options), shown);
    });
    // Without a session file, every name is left empty.
    EXPECT_TRUE(creator.ShowDialog());
    EXPECT_EQ(shown, 2);
}

TEST(BatchFileCreation, ApplicationHandsTheCreatorItsLogons) {
    TempHome home;
    TAppStartup startup;
    startup.ExecutablePath = "/usr/bin/tarnlight";
    const auto app = TTarnlight::Create(startup);
    ASSERT_NE(app, nullptr);
    const TLogonBatchFileCreator* creator = app->LogonBatchFileCreator();
    ASSERT_NE(creator, nullptr);
    EXPECT_NE(creator->SourceLogonOption(), nullptr);
    // The creator holds the very logon objects the application exposes, so the pointers compare
    // equal.
    EXPECT_EQ(creator->SourceLogonOption(), app->GetSourceLogonOption());
    EXPECT_EQ(creator->DestLogonOption(), app->GetDestLogonOption());
}
