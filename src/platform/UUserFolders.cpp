/*
 * Gives the program's per-user folders, each ending in "/" through WithSlash. The data and
 * documents subfolders are created on request through EnsureFolder, which throws when creation
 * fails.
 */
#include "platform/UUserFolders.h"

#include "platform/UException.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString WithSlash(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}
}  // namespace

QString TUserFolders::EnsureFolder(const QString& folder) {
    // mkpath also succeeds when the folder exists already, so only a failed creation throws.
    if (!QDir().mkpath(folder)) throw Exception(QStringLiteral("Cannot create \"") + folder + u'"');
    return WithSlash(folder);
}

QString TUserFolders::AppDataFolder() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // An empty or relative $XDG_DATA_HOME is ignored.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return WithSlash(QDir::cleanPath(xdg));
    return WithSlash(QDir::homePath() + QStringLiteral("/.local/share"));
}

QString TUserFolders::DataFolder() { return EnsureFolder(AppDataFolder() + QStringLiteral("Tarnlight")); }

QString TUserFolders::AppDataSubFolder(const QString& name) { return EnsureFolder(AppDataFolder() + name); }

QString TUserFolders::DocumentsFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return WithSlash(docs.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : docs);
}

QString TUserFolders::DocumentsDataFolder() { return EnsureFolder(DocumentsFolder() + QStringLiteral("Tarnlight")); }
