#include "app/UBatchOptions.h"

#include "platform/UException.h"
#include "platform/UFileUtil.h"
#include "platform/UProcessInfo.h"
#include "platform/UTextEncoding.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The extension of the file name part, with its point ("" when the name has none), the way
// the session kinds are told apart: ".uld" of "/a.b/c.uld", nothing of "/a.b/c".
QString ExtensionOf(const QString& path) {
    const qsizetype nameStart = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= nameStart ? path.mid(dot) : QString();
}

QString ReplaceExtension(const QString& sessionFile, const QString& newExtension) {
    const QString extension = ExtensionOf(sessionFile);
    // Without an extension a replacement would hand back the session file itself, and the
    // run would then log into it: append instead.
    if (extension.isEmpty()) return sessionFile + newExtension;
    // Only the file's own extension: the same text in a folder name is left alone.
    return sessionFile.left(sessionFile.size() - extension.size()) + newExtension;
}
}  // namespace

bool TBatchOptions::Validate() {
    const struct {
        const QString* Name;
        TField Field;
        const char* Message;
    } checks[] = {
        {&SessionFile, TField::SessionFile, "Please enter sessoin file name."},
        {&LogFile, TField::LogFile, "Please enter log file name."},
        {&BatchFile, TField::BatchFile, "Please enter batch file name."},
    };
    ErrorField = TField::None;
    for (const auto& check : checks) {
        if (check.Name->isEmpty()) {
            ErrorMessage = QString::fromLatin1(check.Message);
            ErrorField = check.Field;
            return false;
        }
    }
    return true;
}

void TBatchOptions::CreateBatchFile() {
    TFileUtil::WriteAtomically(BatchFile, GetBatchFileText());
    if (Format == TBatchFileFormat::ShellScript) MakeExecutable();
}

bool TBatchOptions::ValidateAndCreate() {
    if (!Validate()) return false;
    CreateBatchFile();
    return true;
}

QString TBatchOptions::GetExePath() const {
    return FExePath.isEmpty() ? TProcessInfo::ExecutablePath() : FExePath;
}

QByteArray TBatchOptions::GetBatchFileText() const {
    return Format == TBatchFileFormat::ShellScript ? ShellScriptText() : WindowsBatchText();
}

QByteArray TBatchOptions::ShellScriptText() const {
    // cron and other schedulers start in another folder than the one the names were
    // entered in, so relative names are made absolute. exec hands the program's exit code
    // to whoever started the script.
    const auto word = [](const QString& text) { return ShellQuote(QFile::encodeName(text)); };
    const auto absolute = [](const QString& path) { return QFileInfo(path).absoluteFilePath(); };
    return "#!/bin/sh\nexec " + word(absolute(GetExePath())) + ' ' +
           word(ParamName + u'=' + absolute(SessionFile)) + ' ' +
           word(QStringLiteral("logfile=") + absolute(LogFile)) + '\n';
}

QByteArray TBatchOptions::WindowsBatchText() const {
    const QString line = u'"' + GetExePath() + QStringLiteral("\"  ") + ParamName + QStringLiteral("=\"") +
                         SessionFile + QStringLiteral("\" logfile=\"") + LogFile + QStringLiteral("\"\r\n");
    return TTextEncoder::Encode(line, TTextEncoding::Ansi);
}

void TBatchOptions::MakeExecutable() const {
    // Execute wherever reading is allowed: the new file's read bits already follow the
    // umask (or the replaced file's permissions), so nobody gains more than reading.
    using P = QFileDevice;
    P::Permissions permissions = QFile::permissions(BatchFile) | P::ReadOwner | P::WriteOwner | P::ExeOwner;
    if (permissions & P::ReadGroup) permissions |= P::ExeGroup;
    if (permissions & P::ReadOther) permissions |= P::ExeOther;
    if (!QFile::setPermissions(BatchFile, permissions))
        throw Exception(QStringLiteral("Cannot make \"%1\" executable").arg(BatchFile));
}

QString TBatchOptions::GetCreatedMessage() const {
    return QStringLiteral("File ") + BatchFile + QStringLiteral(" Created.");
}

QString TBatchOptions::GetCrontabLine(const QString& schedule) const {
    const QString path = QFileInfo(BatchFile).absoluteFilePath();
    if (path.contains(u'\n') || path.contains(u'\r'))
        throw Exception(QStringLiteral("The batch file \"%1\" cannot be scheduled: its name holds a line break.")
                            .arg(BatchFile));
    // cron turns an unescaped "%" into a line break and feeds the rest to standard input.
    QString command = QString::fromUtf8(ShellQuote(path.toUtf8()));
    command.replace(u'%', QLatin1String("\\%"));
    return schedule + u' ' + command;
}

void TBatchOptions::PresetFromSessionFile(const QString& sessionFile) {
    SessionFile = sessionFile;
    LogFile = LogFileFor(sessionFile);
    BatchFile = BatchFileFor(sessionFile, Format);
}

QString TBatchOptions::LogFileFor(const QString& sessionFile) {
    return ReplaceExtension(sessionFile, QStringLiteral(".log"));
}

QString TBatchOptions::BatchFileFor(const QString& sessionFile, TBatchFileFormat format) {
    return ReplaceExtension(sessionFile, BatchFileExtension(format));
}

TBatchFileFormat TBatchOptions::NativeFormat() {
#ifdef Q_OS_WIN
    return TBatchFileFormat::WindowsBatch;
#else
    return TBatchFileFormat::ShellScript;
#endif
}

QString TBatchOptions::BatchFileExtension(TBatchFileFormat format) {
    return format == TBatchFileFormat::ShellScript ? QStringLiteral(".sh") : QStringLiteral(".bat");
}

QString TBatchOptions::BatchFileFilter(TBatchFileFormat format) {
    return format == TBatchFileFormat::ShellScript ? QStringLiteral("Shell scripts (*.sh)|*.sh")
                                                   : QStringLiteral("Batch files (*.bat)|*.bat");
}

QByteArray TBatchOptions::ShellQuote(const QByteArray& word) {
    QByteArray quoted = word;
    return '\'' + quoted.replace('\'', "'\\''") + '\'';
}
