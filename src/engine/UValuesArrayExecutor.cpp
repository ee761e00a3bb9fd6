#include "engine/UValuesArrayExecutor.h"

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
    FResolved = 0;
    FPendingLimit = 0;
    FFailures.clear();
    // The statements carry only literals: nothing in them is a parameter.
    Query().SetParamCheck(false);
}

QString TValuesArrayExecutor::RowText(const QString& values) {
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
    FCurrentRow.ClearFills();
    if (FPendingRows.size() >= BatchTarget()) Flush();
}

void TValuesArrayExecutor::Finish() {
    if (!FPendingRows.isEmpty()) Flush();
    RaiseUntakenFailures();
}

void TValuesArrayExecutor::SendPendingRows() {
    if (!FPendingRows.isEmpty()) Flush();
}

std::vector<TLateRowFailure> TValuesArrayExecutor::TakeLateFailures() {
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

void TValuesArrayExecutor::Flush() { SendInserts(std::exchange(FPendingRows, {})); }

void TValuesArrayExecutor::SendInserts(const QStringList& rows) {
    const std::int64_t first = FResolved;
    FResolved += rows.size();
    QStringList texts;
    for (const QString& row : rows) texts << RowText(row);
    try {
        Execute(FInsertHead + texts.join(u','));
        return;
    } catch (const std::exception&) {
        // A lost connection refused nothing: the rows are unsent, not failed, and sending
        // them one by one would only fail each again.
        if (ConnectionLost()) {
            FUnsentRows += std::int64_t(rows.size());
            throw;
        }
        // Sent again row by row below.
    }
    FFailedRowsText.clear();
    FFailedRowCount = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        try {
            Execute(FInsertHead + RowText(rows[i]));
        } catch (const std::exception& e) {
            FFailedRowsText += QStringLiteral("\r\n") + rows[i];
            ++FFailedRowCount;
            FFailures.push_back({first + i, StatementError(Query().SQL(), MessageOf(e))});
        }
    }
}
