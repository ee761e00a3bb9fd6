#include "engine/UValuesArrayExecutor.h"

#include "dbaccess/UDBQuery.h"
#include "engine/USqlCreator.h"
#include "platform/UException.h"

void TValuesArrayExecutor::Prepare() {
    FBatchSize = kBatchSize;
    Creator().PrepareSql();
    FInsertHead = Creator().GetInsertHead();
    FCurrentRow = Creator().GetRowValuesTemplate();
    FPendingRows.clear();
    // The statements carry only literals: nothing in them is a parameter.
    Query().SetParamCheck(false);
}

QString TValuesArrayExecutor::RowText(const QString& values) {
    return QStringLiteral("\r\n (") + values + QStringLiteral(") ");
}

void TValuesArrayExecutor::StartRow(int row) {
    (void)row;
    FCurrentRow.ClearFills();
}

void TValuesArrayExecutor::SetValue(int row, int column, const QString& value, bool isNull) {
    (void)row;
    Creator().FillLiteral(FCurrentRow, column, value, isNull);
}

void TValuesArrayExecutor::SetBytes(int row, int column, const QByteArray& bytes) {
    (void)row, (void)bytes;
    throw Exception(QStringLiteral("TValuesArrayExecutor.SetValue ") + FFieldNames.value(column) +
                    QStringLiteral("\r\nBinary values cannot be sent as literals"));
}

void TValuesArrayExecutor::Write(int row) {
    FRowIndex = row;
    FPendingRows << FCurrentRow.Text();
    FCurrentRow.ClearFills();
    if ((row + 1) % FBatchSize == 0) Flush();
}

void TValuesArrayExecutor::Finish() {
    if (!FPendingRows.isEmpty()) Flush();
}

void TValuesArrayExecutor::Execute(const QString& sql) {
    TDBQuery& query = Query();
    query.SetSQL(sql);
    query.Execute();
}

void TValuesArrayExecutor::Flush() { SendInserts(std::exchange(FPendingRows, {})); }

void TValuesArrayExecutor::SendInserts(const QStringList& rows) {
    QStringList texts;
    for (const QString& row : rows) texts << RowText(row);
    try {
        Execute(FInsertHead + texts.join(u','));
        return;
    } catch (const std::exception&) {
        // A lost connection refused nothing: the rows are unsent, not failed, and sending
        // them one by one would only fail each again.
        if (ConnectionLost()) {
            FUnsentRows += int(rows.size());
            throw;
        }
        // Sent again row by row below.
    }
    FFailedRowsText.clear();
    FFailedRowCount = 0;
    QString errors;
    for (const QString& row : rows) {
        try {
            Execute(FInsertHead + RowText(row));
        } catch (const std::exception& e) {
            FFailedRowsText += QStringLiteral("\r\n") + row;
            ++FFailedRowCount;
            errors += StatementError(Query().SQL(), MessageOf(e)) + QStringLiteral("\r\n");
        }
    }
    if (!errors.isEmpty()) throw Exception(errors);
}
