/*
 * Writes a one-line placeholder atomically at "recent." + extension in the data folder, then has
 * the session write its content there and logs the file's decoded text. A failure at either step
 * is logged to the "Global" logger at debug level, and the result is then an empty path.
 */
#include "session/USessionTemplateWriter.h"

#include "base/ULog.h"
#include "platform/UException.h"
#include "platform/UFileUtil.h"
#include "platform/UTextEncoding.h"
#include "platform/UUserFolders.h"
#include "session/UTaskSession.h"

QString TSessionTemplateWriter::Write(TTaskSession& session) {
    TLogger& log = TLog::GetLogger(QStringLiteral("Global"));
    QString path;
    try {
        path = TUserFolders::DataFolder() + QStringLiteral("recent.") + session.DefaultExt();
        TFileUtil::WriteAtomically(path, "\n");
    } catch (const Exception& e) {
        log.Debug(QStringLiteral("Cannot create template session file \"") + path + QStringLiteral("\": ") +
                  e.Message());
        return {};
    }
    try {
        session.SaveContent(path);
        log.Debug(TTextEncoder::Decode(TFileUtil::ReadAll(path)));
    } catch (const Exception& e) {
        log.Debug(QStringLiteral("Cannot dump session file: ") + e.Message());
        return {};
    }
    return path;
}
