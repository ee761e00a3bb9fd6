#pragma once

#include "platform/UException.h"

#include <QString>

// An error reported by a database server or client library. Message() is the server's own
// text, trimmed, so callers can show it unchanged; the other members say where it happened.
class TDBError : public Exception {
public:
    // Step of the database work that failed; AsText gives "connect", "prepare", ...
    enum class TAction { Connect, Prepare, Bind, Execute, Fetch, Commit };

    TDBError(QString provider, TAction action, QString nativeCode, const QString& serverMessage,
             QString sql = {}, qint64 rowOffset = -1);

    const QString& Provider() const noexcept { return FProvider; }
    TAction Action() const noexcept { return FAction; }
    QString ActionText() const { return ActionName(FAction); }
    // "ORA-01017" for Oracle, the five-character SQLSTATE for PostgreSQL; may be empty when
    // the client library gave none (for example a refused connection).
    const QString& NativeCode() const noexcept { return FNativeCode; }
    const QString& ServerMessage() const noexcept { return Message(); }
    const QString& Sql() const noexcept { return FSql; }
    // Row of a batch or fetch the error belongs to, -1 when it applies to no row.
    qint64 RowOffset() const noexcept { return FRowOffset; }
    // 1-based character position in Sql() where the server found the error; 0 when it gave none.
    int Position() const noexcept { return FPosition; }
    void SetPosition(int position) noexcept { FPosition = position; }

    // The statement was stopped by a cancel request or a timeout of the session, or it waited
    // for a lock in vain: sending it (or its rows one by one) again would only wait again.
    bool EndedWaiting() const;

    // Everything in one text for the debug log.
    QString Describe() const;

    static QString ActionName(TAction action);

private:
    QString FProvider;
    TAction FAction;
    QString FNativeCode;
    QString FSql;
    qint64 FRowOffset;
    int FPosition = 0;
};
