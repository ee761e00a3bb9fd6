#pragma once

#include <QString>

class TConvertTypeOptions;

// What a session file must be before its options are read: a regular file of a sane size,
// with a section and the keys without which no item can run. Every refusal names what is
// wrong, instead of letting the load fail later on an empty table name.
class TSessionFileCheck {
public:
    // A session file is a few kilobytes; reading a huge one would take minutes and gigabytes.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    // Empty when the path is a regular file of at most kMaxFileSize bytes; otherwise the
    // message: "session file: " + path + " not exists." for a missing one, else why the path
    // cannot be a session file.
    static QString FileProblem(const QString& path);
    // Throws Exception for a FileProblem, a file without a recognised section, and a kind whose
    // source table, source query or destination table is not named: what a run needs (a file
    // opened for editing may lack them).
    static void Check(const QString& path, const TConvertTypeOptions& kind);
    // Check with the kind the file names, else the kind of its extension.
    static void CheckForRun(const QString& path, const QString& kindOfExtension);
};
