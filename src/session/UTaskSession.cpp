/*
 * Keeps the file a session was last saved to or loaded from, together with its kind's recent-file
 * list. Subclasses do the actual reading and writing. IsChanged compares the session with a blank
 * copy of the same kind loaded from its file.
 */
#include "session/UTaskSession.h"

#include "base/ULog.h"
#include "platform/UException.h"
#include "platform/UFileUtil.h"

#include <QFile>

void TTaskSession::SetFileSetting(const TSessionFileSetting& setting) {
    FRecentFiles.SetKey(setting.RegistryKey);
    FFileFilter = setting.FileFilter;
    FDefaultExt = setting.DefaultExt;
    FSectionName = setting.SectionName;
}

void TTaskSession::SaveToFile(const QString& fileName) {
    FFileName = fileName;
    if (QFile::exists(fileName)) {
        try {
            // Only an Exception is caught; it is logged as a warning and the save goes on without
            // a backup.
            TFileUtil::CopyReplacing(fileName, fileName + QStringLiteral(".bak"));
        } catch (const Exception& e) {
            TLog::GetLogger().Warn(QStringLiteral("No backup of session file: ") + e.Message());
        }
    }
    FRecentFiles.Add(fileName);
}

void TTaskSession::LoadFromFile(const QString& fileName) {
    FFileName = fileName;
    FRecentFiles.Add(fileName);
}

bool TTaskSession::IsChanged() const {
    if (FFileName.isEmpty()) return true;
    // Every call reads the file again into a new blank session of the same kind before comparing.
    std::unique_ptr<TTaskSession> stored = NewEmptyLike();
    stored->LoadFromFile(FFileName);
    return !Equals(*stored);
}

QString TTaskSession::GetDisplayName() const {
    return FFileName.isEmpty() ? Describe() : FFileName;
}

QString TTaskSession::SectionName() {
    // The default is stored, so it stays until SetFileSetting names another section.
    if (FSectionName.isEmpty()) FSectionName = QStringLiteral("Convert");
    return FSectionName;
}
