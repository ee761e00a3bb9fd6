#pragma once

#include "engine/UDBWriteExecutor.h"
#include "engine/USqlTemplate.h"

// Collects rows as literal value lists and sends one multi-row INSERT per BatchSize rows. A
// batch the server refuses is sent again row by row from the rows kept, so only the rows
// that fail on their own are lost; their value lists go to FailedRowsText.
class TValuesArrayExecutor : public TDBWriteExecutor {
public:
    static constexpr int kBatchSize = 100;

    void Prepare() override;
    void Finish() override;
    void StartRow(int row) override;
    void SetValue(int row, int column, const QString& value, bool isNull) override;
    // Binary columns need bound parameters; the writer picks the one-by-one executor for them.
    void SetBytes(int row, int column, const QByteArray& bytes) override;
    void Write(int row) override;

    const QString& InsertHead() const { return FInsertHead; }
    int PendingRowCount() const { return int(FPendingRows.size()); }
    int UnsentRowCount() const override { return FUnsentRows + int(FPendingRows.size()); }

protected:
    // One multi-row INSERT of the value lists; when the server refuses it, one INSERT per
    // row, and the rows that fail on their own go to FailedRowsText and one error.
    void SendInserts(const QStringList& rows);
    TSqlTemplate& CurrentRow() { return FCurrentRow; }

private:
    static QString RowText(const QString& values);
    void Flush();
    void Execute(const QString& sql);

    QString FInsertHead;
    TSqlTemplate FCurrentRow;
    QStringList FPendingRows;  // value lists without their parentheses
};
