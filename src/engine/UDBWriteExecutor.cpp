/*
 * Shared helpers of the write strategies. They format a failed statement with its error and pull
 * the text out of an exception. They also reach the query, connection and SQL builder, each
 * raising an Exception that names the class when it was never set.
 */
#include "engine/UDBWriteExecutor.h"

#include "dbaccess/UDBConnection.h"
#include "platform/UException.h"

#include <QRegularExpression>

QString TDBWriteExecutor::StatementError(const QString& sql, const QString& message) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QString text;
    QStringList lines = sql.split(lineBreak);
    // A trailing line break leaves an empty last piece, which is dropped: "SELECT 1\n" gives
    // "SELECT 1", CR LF, CR LF, then the message, with no extra blank line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\n") + message;
}

QString TDBWriteExecutor::MessageOf(const std::exception& e) {
    if (const auto* ex = dynamic_cast<const Exception*>(&e)) return ex->Message();
    return QString::fromUtf8(e.what());
}

TSqlCreator& TDBWriteExecutor::Creator() const {
    if (!FSqlCreator) throw Exception(ClassName() + QStringLiteral(": no SQL builder"));
    return *FSqlCreator;
}

TDBQuery& TDBWriteExecutor::Query() const {
    if (!FQuery) throw Exception(ClassName() + QStringLiteral(": no query"));
    return *FQuery;
}

TDBConnection& TDBWriteExecutor::Connection() const {
    if (!FConnection) throw Exception(ClassName() + QStringLiteral(": no connection"));
    return *FConnection;
}

// With no connection set, nothing counts as lost.
bool TDBWriteExecutor::ConnectionLost() const { return FConnection && !FConnection->Connected(); }
