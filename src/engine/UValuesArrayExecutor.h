#pragma once

#include "engine/UDBWriteExecutor.h"
#include "engine/USqlTemplate.h"

#include <vector>

// Collects rows as literal value lists and sends one multi-row INSERT per BatchSize rows. A
// batch the server refuses is sent again row by row from the rows kept, so only the rows
// that fail on their own are lost. The rows of a batch are held back until it is sent: each
// row that fails comes back to the loop as a late failure of its own, so that its record
// (not the statement's text) is rejected and reported; their value lists also go to
// FailedRowsText.
class TValuesArrayExecutor : public TDBWriteExecutor {
public:
    static constexpr int kBatchSize = 100;
    // A batch of wide rows is sent once its value lists reach this many characters, before
    // its row count is reached.
    static constexpr qsizetype kBatchChars = 4 << 20;

    void Prepare() override;
    void Finish() override;
    void StartRow(std::int64_t row) override;
    void SetValue(std::int64_t row, int column, const QString& value, bool isNull) override;
    // Binary columns need bound parameters; the writer picks the one-by-one executor for them.
    void SetBytes(std::int64_t row, int column, const QByteArray& bytes) override;
    void Write(std::int64_t row) override;

    bool HoldsRowsBack() const override { return true; }
    std::int64_t PendingRowCount() const override { return std::int64_t(FPendingRows.size()); }
    void SendPendingRows() override;
    std::vector<TLateRowFailure> TakeLateFailures() override;
    // A batch holds no more rows than the loop's error budget allows to wait, so that the
    // error limit stops at the row where it is passed, as writing row by row would.
    void SetPendingRowLimit(std::int64_t rows) override { FPendingLimit = rows; }

    const QString& InsertHead() const { return FInsertHead; }
    std::int64_t UnsentRowCount() const override { return FUnsentRows + std::int64_t(FPendingRows.size()); }

protected:
    // One multi-row INSERT of the value lists; when the server refuses it, one INSERT per
    // row, and the rows that fail on their own become late failures (and FailedRowsText).
    // A batch whose statement was cancelled, timed out or waited for a lock in vain is not
    // sent again: every row fails with that error. Given a refusal, the rows are not sent at
    // all and each fails with it.
    void SendInserts(const QStringList& rows, const QString& refusal = {});
    // Failures nobody took, raised together (a writer used without the loop).
    void RaiseUntakenFailures();
    TSqlTemplate& CurrentRow() { return FCurrentRow; }
    // Rows sent since the failures were last taken: where the next batch starts among them.
    std::int64_t FResolved = 0;
    // The rows a batch holds before it is sent: BatchSize, or fewer while few errors remain.
    std::int64_t BatchTarget() const {
        return FPendingLimit > 0 && FPendingLimit < FBatchSize ? FPendingLimit : FBatchSize;
    }
    std::int64_t FPendingLimit = 0;

private:
    static QString RowText(const QString& values);
    static bool EndedWaiting(const std::exception& e);
    void Flush();
    void Execute(const QString& sql);

    QString FInsertHead;
    TSqlTemplate FCurrentRow;
    QStringList FPendingRows;  // value lists without their parentheses
    qsizetype FPendingChars = 0;
    std::vector<TLateRowFailure> FFailures;
};
