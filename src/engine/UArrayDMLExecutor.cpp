#include "engine/UArrayDMLExecutor.h"

#include "base/ULog.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBError.h"
#include "dbaccess/UDBQuery.h"
#include "engine/USqlCreator.h"
#include "platform/UException.h"

#include <algorithm>
#include <optional>

void TArrayDMLExecutor::Prepare() {
    TOneByOneExecutor::Prepare();
    // Large objects are bound as LONG values, which do not go in arrays.
    FArrayMode = !Creator().HasLobColumns();
    FPendingLimit = 0;
    FPending.clear();
    FPendingDates.clear();
    FCarriedDates.clear();
    FWritten = 0;
    FResolved = 0;
    FFailures.clear();
}

std::int64_t TArrayDMLExecutor::BatchTarget() const {
    // Ends exactly at the next commit point when every row succeeds; after failures the next
    // batch makes up the rows still missing to it.
    std::int64_t target = FBatchSize > 0 && UsesTransactions() ? FBatchSize - FWritten % FBatchSize : kMaxBatchRows;
    if (FPendingLimit > 0) target = std::min<std::int64_t>(target, FPendingLimit);
    return std::max<std::int64_t>(target, 1);
}

void TArrayDMLExecutor::Write(std::int64_t row) {
    if (!FArrayMode) {
        TOneByOneExecutor::Write(row);
        return;
    }
    FRowIndex = row;
    FPending.push_back(Query().Params());
    FPendingDates << TakeAllDatesText();
    if (std::int64_t(FPending.size()) >= BatchTarget()) Send();
}

void TArrayDMLExecutor::Send() {
    if (FPending.empty()) return;
    const std::vector<TDBParams> rows = std::exchange(FPending, {});
    const QStringList dates = std::exchange(FPendingDates, {});
    TDBQuery& query = Query();
    std::vector<std::optional<QString>> errors(rows.size());
    try {
        std::int64_t failed = 0;
        for (const TDBError& e : query.ExecuteArray(rows))
            if (e.RowOffset() >= 0 && size_t(e.RowOffset()) < rows.size() && !errors[size_t(e.RowOffset())]) {
                errors[size_t(e.RowOffset())] = e.Message();
                ++failed;
            }
        // Each row of an Update affects its one row; the rows affected that are missing
        // matched no key.
        if (FCountsUnmatched)
            FUnmatched += std::max<std::int64_t>(std::int64_t(rows.size()) - failed - query.RowsAffected(), 0);
    } catch (const std::exception& e) {
        // A lost connection refused no row: the batch is unsent, and the item ends.
        if (ConnectionLost()) {
            FUnsentRows += std::int64_t(rows.size());
            throw;
        }
        // The statement failed as a whole: each row would have failed alone with the same error.
        for (auto& error : errors) error = MessageOf(e);
    }

    const std::int64_t first = FResolved;
    FResolved += std::int64_t(rows.size());
    std::int64_t written = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
        FCarriedDates += dates.value(qsizetype(j));
        if (!errors[j]) {
            ++written;
            FCarriedDates.clear();
            continue;
        }
        // The row counter writing row by row would have given this row.
        const std::int64_t rowIndex = FWritten + written;
        if (rowIndex <= 20 && !FCarriedDates.isEmpty()) {
            TLog::GetLogger().Error(QStringLiteral("In TUniDBWriter.Write, All Date: ") + FCarriedDates);
            FCarriedDates.clear();
        }
        FFailures.push_back({first + std::int64_t(j), StatementError(query.SQL(), *errors[j])});
    }
    FWritten += written;
    if (UsesTransactions()) FUncommitted += written;
    if (written > 0 && UsesTransactions() && FBatchSize > 0 && FWritten % FBatchSize == 0) {
        // Every row of the block was sent and accepted; a commit that fails loses them all,
        // and they come back to the loop as lost rows.
        const std::int64_t block = FUncommitted;
        try {
            CommitBlock(0);
        } catch (const std::exception&) {
            // The block went with the connection: its rows stay counted as uncommitted.
            if (ConnectionLost()) throw;
            FWritten -= block;
        }
    }
}

std::vector<TLateRowFailure> TArrayDMLExecutor::TakeLateFailures() {
    FResolved = 0;
    return std::exchange(FFailures, {});
}

void TArrayDMLExecutor::Finish() {
    if (FArrayMode) Send();
    TOneByOneExecutor::Finish();
    if (FFailures.empty()) return;
    QString text;
    for (const TLateRowFailure& failure : std::exchange(FFailures, {})) text += failure.Message + QStringLiteral("\r\n");
    throw Exception(text);
}
