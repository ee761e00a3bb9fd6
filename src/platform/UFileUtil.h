#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// File operations that never leave a half-written file in place of a good one.
class TFileUtil {
public:
    // Replaces the file's contents in one step: the bytes go to a temporary file in the same
    // folder, which is then renamed over the target. An existing file's permissions are kept;
    // ownerOnly makes the file readable and writable by its owner alone.
    // Throws Exception naming the file when anything fails; the old file is then untouched.
    static void WriteAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly = false);

    // Copies source over target the same way (used for ".bak" copies); permissions of the
    // source are carried over.
    static void CopyReplacing(const QString& source, const QString& target);

    // Makes a file readable and writable by its owner only. Throws Exception on failure.
    static void MakeOwnerOnly(const QString& path);

    static QByteArray ReadAll(const QString& path);
};
