#pragma once

#include "platform/UObject.h"

#include <QByteArray>
#include <QString>

// How a batch file is written: a POSIX shell script on Linux, a one-line .bat on Windows.
// Both are selectable on every platform so each can be checked anywhere.
enum class TBatchFileFormat { ShellScript, WindowsBatch };

// The names behind a batch file that runs one session unattended: the session file it runs,
// the log file the run writes and the batch file itself.
class TBatchOptions : public TObject {
public:
    QString ParamName = QStringLiteral("session");  // the command-line parameter naming the session
    QString SessionFile;
    QString LogFile;
    QString BatchFile;
    QString ErrorMessage;  // the message of the last failed Validate
    // The name the last failed Validate stopped at, so a window can put the focus there;
    // None when a logon failed (or nothing did).
    enum class TField { None, SessionFile, LogFile, BatchFile };
    TField ErrorField = TField::None;
    TBatchFileFormat Format = NativeFormat();

    // Checks the three names; the first failure's message goes to ErrorMessage.
    virtual bool Validate();
    // Writes the batch file, replacing an existing one in one step. Throws Exception on failure.
    virtual void CreateBatchFile();
    // What the window's "OK" does, without a window: Validate, then CreateBatchFile.
    // False (with ErrorMessage) when validation fails; nothing is written then.
    bool ValidateAndCreate();

    // The program the batch file starts: the running executable unless another was set
    // (an installed copy elsewhere, or a stand-in under test).
    QString GetExePath() const;
    void SetExePath(const QString& path) { FExePath = path; }

    // The whole batch file as written.
    QByteArray GetBatchFileText() const;
    // "File " + batch file + " Created."
    QString GetCreatedMessage() const;
    // A crontab entry that runs the batch file on the schedule (five cron fields). Throws
    // Exception when the path holds a line break, which no crontab line can carry.
    QString GetCrontabLine(const QString& schedule = QStringLiteral("0 2 * * *")) const;

    // Presets the three names from a session file: the log and batch file names replace the
    // first occurrence of its extension.
    void PresetFromSessionFile(const QString& sessionFile);
    static QString LogFileFor(const QString& sessionFile);
    static QString BatchFileFor(const QString& sessionFile, TBatchFileFormat format = NativeFormat());

    static TBatchFileFormat NativeFormat();
    // ".sh" or ".bat".
    static QString BatchFileExtension(TBatchFileFormat format = NativeFormat());
    // The file dialog filter of the batch file field, "Description (*.ext)|*.ext".
    static QString BatchFileFilter(TBatchFileFormat format = NativeFormat());
    // A word for the shell: single-quoted, an embedded quote written as '\''; nothing inside
    // is expanded, so no path can run a command.
    static QByteArray ShellQuote(const QByteArray& word);

private:
    QByteArray ShellScriptText() const;
    QByteArray WindowsBatchText() const;
    void MakeExecutable() const;

    QString FExePath;
};
