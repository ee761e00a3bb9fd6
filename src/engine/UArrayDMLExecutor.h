#pragma once

#include "dbaccess/UDBParam.h"
#include "engine/UOneByOneExecutor.h"

#include <vector>

// Binds the values of many rows as arrays and executes the prepared statement once per batch;
// rows that fail are reported one by one and the others of the batch are written all the same.
// Values are converted exactly as row by row, and the rows go in the same transaction blocks:
// a batch never goes past the next commit point (every 1000 written rows), nor past the rows
// the loop's error budget allows to wait, so counts, messages, commits and the error-limit
// stop are those of writing row by row. With large-object columns it writes row by row.
class TArrayDMLExecutor : public TOneByOneExecutor {
public:
    // Rows per batch when no commit point bounds it.
    static constexpr int kMaxBatchRows = 1000;

    void Prepare() override;
    // Sends what is pending and commits. Failures nobody took are raised together.
    void Finish() override;
    void Write(std::int64_t row) override;

    bool HoldsRowsBack() const override { return FArrayMode; }
    std::int64_t PendingRowCount() const override { return std::int64_t(FPending.size()); }
    void SetPendingRowLimit(std::int64_t rows) override { FPendingLimit = rows; }
    void SendPendingRows() override { Send(); }
    std::vector<TLateRowFailure> TakeLateFailures() override;
    // The batch a lost connection failed, and the rows still collected.
    std::int64_t UnsentRowCount() const override { return FUnsentRows + std::int64_t(FPending.size()); }

    // Rows written since Prepare (failed rows excluded), as the commit points count them.
    std::int64_t WrittenRowCount() const { return FWritten; }

private:
    std::int64_t BatchTarget() const;
    void Send();

    bool FArrayMode = false;
    std::int64_t FPendingLimit = 0;
    std::vector<TDBParams> FPending;
    // The date values of each pending row, for the error log of a failing early row.
    QStringList FPendingDates;
    // Date values of failed rows not logged yet, carried on as row-by-row writing does.
    QString FCarriedDates;
    std::int64_t FWritten = 0;
    // Rows sent since the failures were last taken: where the next batch starts among them.
    std::int64_t FResolved = 0;
    std::vector<TLateRowFailure> FFailures;
};
