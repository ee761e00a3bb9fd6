/*
 * Saves a task session through the "Save Session" window. SaveWithDialog builds the window's
 * request from the session and hands the window a validator that turns the entered name into a
 * path and proves the path writable, then saves the session there. Success is judged afterwards by
 * whether the session's own file name exists on disk, not by the save call itself.
 */
#include "session/USessionSaver.h"

#include "platform/UException.h"
#include "platform/UMessagePrompt.h"
#include "platform/UUserFolders.h"
#include "session/UTaskSession.h"

#include <QFile>
#include <QFileInfo>

TSessionSaver::TSessionSaver(TMessagePrompt& prompt, TSessionSaveDialog& dialog,
                             TLogonBatchFileCreator* batchFileCreator)
    : FPrompt(prompt), FDialog(dialog), FBatchFileCreator(batchFileCreator) {}

bool TSessionSaver::AskToSave(const TTaskSession& session) {
    if (session.IsBlank() || !session.IsChanged()) return false;
    return FPrompt.Confirm(QStringLiteral("Save changed session now?\r\n") + session.GetDisplayName());
}

bool TSessionSaver::SaveWithDialog(TTaskSession& session) {
    // The display name may span lines; each CRLF becomes two blanks, so the label stays on one
    // line.
    const TSessionSaveDialog::TRequest request{
        session.FileName(), session.FileFilter(), session.DefaultExt(),
        QStringLiteral("Save Session (") +
            QString(session.GetDisplayName()).replace(QLatin1String("\r\n"), QLatin1String("  ")) + u')'};
    const QString defaultExt = session.DefaultExt();
    QString path;
    const TSessionSaveDialog::TButton button = FDialog.Execute(
        request, [&](const QString& name) { return ValidateFileName(name, defaultExt); }, path);
    // A cancelled window saved nothing, even when the session already has a file.
    if (button == TSessionSaveDialog::TButton::Cancel) return false;
    session.SaveToFile(path);
    // Judged by the session's FileName after the save, so a save that leaves no file there counts
    // as a failure, and no batch-file window opens.
    const bool saved = !session.FileName().isEmpty() && QFile::exists(session.FileName());
    if (saved && button == TSessionSaveDialog::TButton::SaveAndMakeBatchFile)
        FDialog.ShowBatchFileWindow(session.FileName(), FBatchFileCreator);
    return saved;
}

QString TSessionSaver::ValidateFileName(const QString& enteredName, const QString& defaultExt) {
    QString path = enteredName.trimmed();
    if (path.isEmpty()) throw Exception(QStringLiteral("Please choose/enter Sessoin file."));
    // A name without "/" counts as bare: "my session" becomes DocumentsDataFolder() +
    // "my_session", and the next step adds "." + defaultExt.
    if (!path.contains(u'/')) path = TUserFolders::DocumentsDataFolder() + QString(path).replace(u' ', u'_');
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + defaultExt;
    // An existing file is left untouched. Only a missing one is created with a test write, and
    // this code does not remove it again.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("\n") != 1)
            throw Exception(QStringLiteral("Can not create Session file \"") + path + QStringLiteral("\": ") +
                            file.errorString() + QStringLiteral(", please select another file."));
    }
    return path;
}
