#include "dbaccess/UDBError.h"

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
    return QStringLiteral("unknown");
}

QString TDBError::Describe() const {
    QString text = FProvider + QStringLiteral(" ") + ActionText() + QStringLiteral(" error");
    if (!FNativeCode.isEmpty()) text += QStringLiteral(" ") + FNativeCode;
    if (FRowOffset >= 0) text += QStringLiteral(" at row ") + QString::number(FRowOffset);
    text += QStringLiteral(": ") + Message();
    if (!FSql.isEmpty()) text += QStringLiteral("\r\n") + FSql;
    return text;
}
