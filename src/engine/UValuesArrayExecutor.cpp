/*
 * Sends rows as multi-row INSERT statements built from literals. Prepare takes the insert head and
 * a row template from the SQL creator. SetValue fills literals into the template, and Write queues
 * the row text and flushes once BatchTarget rows or kBatchChars characters are queued. A refused
 * batch is sent again row by row, and each failing row becomes a TLateRowFailure numbered from
 * FResolved. Finish flushes the rest and throws any failures nobody took.
 */
#include "engine/UValuesArrayExecutor.h"

#include "dbaccess/UDBError.h"
#include "dbaccess/UDBQuery.h"
#include "engine/USqlCreator.h"
#include "platform/UException.h"

#include <utility>

void TValuesArrayExecutor::Prepare() {
    FBatchSize = kBatchSize;
    Creator().PrepareSql();
    FInsertHead = Creator().GetInsertHead();
    FCurrentRow = Creator().GetRowValuesTemplate();
    FPendingRows.clear();
    FPendingChars = 0;
    FResolved = 0;
    FPendingLimit = 0;
    FFailures.clear();
    // The statements carry only literals: nothing in them is a parameter.
    Query().SetParamCheck(false);
}

QString TValuesArrayExecutor::RowText(const QString& values) {
    // Example: the values 1,'a' become "\r\n (1,'a') ", and the rows are joined by commas after
    // the insert head.
    return QStringLiteral("\r\n (") + values + QStringLiteral(") ");
}

void TValuesArrayExecutor::StartRow(std::int64_t row) {
    (void)row;
    FCurrentRow.ClearFills();
}

void TValuesArrayExecutor::SetValue(std::int64_t row, int column, const QString& value, bool isNull) {
    (void)row;
    Creator().FillLiteral(FCurrentRow, column, value, isNull);
}

void TValuesArrayExecutor::SetBytes(std::int64_t row, int column, const QByteArray& bytes) {
    (void)row, (void)bytes;
    throw Exception(QStringLiteral("TValuesArrayExecutor.SetValue ") + FFieldNames.value(column) +
                    QStringLiteral("\r\nBinary values cannot be sent as literals"));
}

void TValuesArrayExecutor::Write(std::int64_t row) {
    FRowIndex = row;
    FPendingRows << FCurrentRow.Text();
    FPendingChars += FPendingRows.last().size();
    FCurrentRow.ClearFills();
    // Either limit triggers a flush: many short rows reach BatchTarget, a few long rows reach
    // kBatchChars.
    if (FPendingRows.size() >= BatchTarget() || FPendingChars >= kBatchChars) Flush();
}

void TValuesArrayExecutor::Finish() {
    if (!FPendingRows.isEmpty()) Flush();
    RaiseUntakenFailures();
}

void TValuesArrayExecutor::SendPendingRows() {
    if (!FPendingRows.isEmpty()) Flush();
}

std::vector<TLateRowFailure> TValuesArrayExecutor::TakeLateFailures() {
    // The numbering of failures restarts at 0 after each take, matching the rows the writer
    // removes from its counter.
    FResolved = 0;
    return std::exchange(FFailures, {});
}

void TValuesArrayExecutor::RaiseUntakenFailures() {
    if (FFailures.empty()) return;
    QString text;
    for (const TLateRowFailure& failure : std::exchange(FFailures, {})) text += failure.Message + QStringLiteral("\r\n");
    FResolved = 0;
    throw Exception(text);
}

void TValuesArrayExecutor::Execute(const QString& sql) {
    TDBQuery& query = Query();
    query.SetSQL(sql);
    query.Execute();
}

void TValuesArrayExecutor::Flush() {
    // The queue is emptied before sending, so a send that throws does not send the same rows
    // again.
    FPendingChars = 0;
    SendInserts(std::exchange(FPendingRows, {}));
}

void TValuesArrayExecutor::SendInserts(const QStringList& rows, const QString& refusal) {
    // first is the position of the batch's first row among the rows sent since the last take.
    // Example: after two batches of 500, the next batch starts at 1000.
    const std::int64_t first = FResolved;
    FResolved += rows.size();
    // The error every row gets without being sent again.
    QString common = refusal;
    if (common.isEmpty()) {
        QStringList texts;
        for (const QString& row : rows) texts << RowText(row);
        try {
            Execute(FInsertHead + texts.join(u','));
            return;
        } catch (const std::exception& e) {
            // A lost connection refused nothing: the rows are unsent, not failed, and sending
            // them one by one would only fail each again.
            if (ConnectionLost()) {
                FUnsentRows += std::int64_t(rows.size());
                throw;
            }
            // A stopped or timed-out wait would come back for every row (a stop that has to
            // wait for each row in turn never ends); other errors are found row by row below.
            if (EndedWaiting(e)) common = StatementError(Query().SQL(), MessageOf(e));
        }
    }
    // The failed text and count describe only this batch.
    FFailedRowsText.clear();
    FFailedRowCount = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!common.isEmpty()) {
            FFailedRowsText += QStringLiteral("\r\n") + rows[i];
            ++FFailedRowCount;
            FFailures.push_back({first + i, common});
            continue;
        }
        try {
            Execute(FInsertHead + RowText(rows[i]));
        } catch (const std::exception& e) {
            FFailedRowsText += QStringLiteral("\r\n") + rows[i];
            ++FFailedRowCount;
            FFailures.push_back({first + i, StatementError(Query().SQL(), MessageOf(e))});
            // Once one row's wait has ended, the rest of the batch gets its message without being
            // sent.
            if (EndedWaiting(e)) common = FFailures.back().Message;
        }
    }
}

bool TValuesArrayExecutor::EndedWaiting(const std::exception& e) {
    const auto* error = dynamic_cast<const TDBError*>(&e);
    // Only a TDBError can report an ended wait; any other exception counts as an ordinary row
    // error.
    return error && error->EndedWaiting();
}
