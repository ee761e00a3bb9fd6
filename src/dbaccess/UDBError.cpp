/*
 * Builds database errors that carry the provider, the failed step, the native code, the statement
 * and a row, and turns them into log text or a check for waits that ended.
 */
#include "dbaccess/UDBError.h"

// The server message is trimmed once here and becomes Message(), which ServerMessage() returns.
TDBError::TDBError(QString provider, TAction action, QString nativeCode, const QString& serverMessage,
                   QString sql, qint64 rowOffset)
    : Exception(serverMessage.trimmed()),
      FProvider(std::move(provider)),
      FAction(action),
      FNativeCode(std::move(nativeCode)),
      FSql(std::move(sql)),
      FRowOffset(rowOffset) {}

QString TDBError::ActionName(TAction action) {
    switch (action) {
        case TAction::Connect: return QStringLiteral("connect");
        case TAction::Prepare: return QStringLiteral("prepare");
        case TAction::Bind: return QStringLiteral("bind");
        case TAction::Execute: return QStringLiteral("execute");
        case TAction::Fetch: return QStringLiteral("fetch");
        case TAction::Commit: return QStringLiteral("commit");
    }
    // Reached only for a value outside the enum's six named steps.
    return QStringLiteral("unknown");
}

QString TDBError::Describe() const {
    // For example Oracle, Connect, "ORA-01017", no row and no SQL give "Oracle connect error
    // ORA-01017: " followed by the message; an empty code or a negative row offset leaves its part
    // out.
    QString text = FProvider + QStringLiteral(" ") + ActionText() + QStringLiteral(" error");
    if (!FNativeCode.isEmpty()) text += QStringLiteral(" ") + FNativeCode;
    if (FRowOffset >= 0) text += QStringLiteral(" at row ") + QString::number(FRowOffset);
    text += QStringLiteral(": ") + Message();
    if (!FSql.isEmpty()) text += QStringLiteral("\r\n") + FSql;
    return text;
}

bool TDBError::EndedWaiting() const {
    // PostgreSQL: query_canceled (a cancel request or statement_timeout), lock_not_available
    // (lock_timeout). Oracle: a break (OCIBreak), a call timeout, a busy resource (a DDL lock
    // timeout or NOWAIT) and a WAIT that expired.
    static const char* const kCodes[] = {"57014", "55P03", "ORA-01013", "ORA-03156", "ORA-00054", "ORA-30006"};
    // The whole code must match exactly, case included.
    for (const char* code : kCodes)
        if (FNativeCode == QLatin1String(code)) return true;
    return false;
}
