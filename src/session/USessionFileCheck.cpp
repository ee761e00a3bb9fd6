/*
 * Checks a session file before it is used. FileProblem returns an error text for a path that is
 * missing, not a regular file, unreadable or too large, and an empty text when the file is fine.
 * Check also requires a [Load] section and the keys that the session's source and destination
 * kinds need. CheckForRun takes the kind from the file itself, or else from the extension given,
 * and then checks against it.
 */
#include "session/USessionFileCheck.h"

#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDataConvertModel.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <memory>

namespace {
// The first of the keys with a value (newer keys first, then the older ones still read).
bool HasValue(const TIniFile& ini, const QString& section, std::initializer_list<const char*> keys) {
    // Keys are tried in order; a value of only spaces counts as missing.
    for (const char* key : keys)
        if (!ini.ReadString(section, QString::fromLatin1(key)).trimmed().isEmpty()) return true;
    return false;
}

[[noreturn]] void RefuseMissing(const QString& path, const QString& what, const char* key) {
    throw Exception(QStringLiteral("The session file \"%1\" names no %2: the key %3 is missing or empty.")
                        .arg(path, what, QString::fromLatin1(key)));
}
}  // namespace

QString TSessionFileCheck::FileProblem(const QString& path) {
    std::error_code error;
    const std::filesystem::path file(path.toStdString());
    // The error-code form never throws: an unreadable path yields a status for which exists is
    // false.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // An empty path is reported as not existing.
    if (path.isEmpty() || !std::filesystem::exists(status))
        return QStringLiteral("session file: ") + path + QStringLiteral(" not exists.");
    if (!std::filesystem::is_regular_file(status))
        return QStringLiteral("session file: ") + path +
               (std::filesystem::is_directory(status) ? QStringLiteral(" is a folder, not a file.")
                                                      : QStringLiteral(" is not a regular file."));
    // Root reads files whatever their mode bits, so opening the file is the only true test.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return QStringLiteral("session file: ") + path + QStringLiteral(" can not be read: ") + probe.errorString();
    // The size is checked only after the file has opened.
    const qint64 size = QFileInfo(path).size();
    if (size > kMaxFileSize)
        return QStringLiteral("session file: %1 is %2 bytes; a session file may have at most %3 bytes (16 MB).")
            .arg(path)
            .arg(size)
            .arg(kMaxFileSize);
    return {};
}

void TSessionFileCheck::Check(const QString& path, const TConvertTypeOptions& kind) {
    const QString problem = FileProblem(path);
    if (!problem.isEmpty()) throw Exception(problem);
    // An empty section name means the file has no section the session can load.
    const QString section = TDataConvertModel::FindSectionName(path);
    if (section.isEmpty())
        throw Exception(QStringLiteral("The session file \"%1\" has no [Load] section (it may be empty).").arg(path));
    const TIniFile ini(path);
    // A table source may name its table under the newer key "SourceTable" or the older "Table";
    // the message names only the newer key.
    if (kind.SourceType == u"Table" && !HasValue(ini, section, {"SourceTable", "Table"}))
        RefuseMissing(path, QStringLiteral("source table"), "SourceTable");
    if (kind.SourceType == u"Query" && !HasValue(ini, section, {"Sql"}))
        RefuseMissing(path, QStringLiteral("source query"), "Sql");
    // A table destination likewise accepts "DestTable" or the older "Table".
    if (kind.DestType == u"Table" && !HasValue(ini, section, {"DestTable", "Table"}))
        RefuseMissing(path, QStringLiteral("destination table"), "DestTable");
}

void TSessionFileCheck::CheckForRun(const QString& path, const QString& kindOfExtension) {
    const QString problem = FileProblem(path);
    if (!problem.isEmpty()) throw Exception(problem);
    std::unique_ptr<TConvertTypeOptions> kind = TConvertTypeOptions::LoadFromSessionFile(path);
    // When the file does not state its kind, the kind is taken from the extension given by the
    // caller.
    if (!kind) kind = TConvertTypeOptions::FromConvertType(kindOfExtension);
    Check(path, *kind);
}
