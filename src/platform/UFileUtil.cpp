/*
 * Wraps Qt file classes so that every write goes through QSaveFile and every failure becomes an
 * Exception naming the file. CopyReplacing reads the whole source into memory and then reuses
 * WriteAtomically, so a copy gets the same one-step replace.
 */
#include "platform/UFileUtil.h"

#include "platform/UException.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

void TFileUtil::WriteAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly) {
    const QFileInfo existing(path);
    // Read before QSaveFile opens, because the bytes go to a new temporary file whose permissions
    // would otherwise replace the old file's; a missing file has none to keep.
    const QFileDevice::Permissions keep = existing.exists() ? existing.permissions() : QFileDevice::Permissions();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
    // Restrict before any byte is written, so a secret never sits in a readable file.
    if (ownerOnly)
        file.setPermissions(kOwnerOnly);
    else if (keep)
        file.setPermissions(keep);
    // A short write or a failed commit throws; without a commit the temporary file is dropped and
    // the target keeps its old bytes.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
}

void TFileUtil::CopyReplacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read \"%1\": %2").arg(source, in.errorString()));
    const QByteArray bytes = in.readAll();
    const QFileDevice::Permissions perms = in.permissions();
    in.close();
    // Owner-only unless group or others may read the source, so a private source never gets a
    // readable copy, even for a moment.
    const bool ownerOnly = !(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    WriteAtomically(target, bytes, ownerOnly);
    if (!ownerOnly) QFile::setPermissions(target, perms);
}

void TFileUtil::MakeOwnerOnly(const QString& path) {
    if (!QFile::setPermissions(path, kOwnerOnly))
        throw Exception(QStringLiteral("Cannot restrict the permissions of \"%1\"").arg(path));
}

QByteArray TFileUtil::ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    return file.readAll();
}
