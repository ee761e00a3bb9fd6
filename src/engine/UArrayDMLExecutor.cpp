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

int TArrayDMLExecutor::BatchTarget() const {
    // Ends exactly at the next commit point when every row succeeds; after failures the next
    // batch makes up the rows still missing to it.
    int target = FBatchSize > 0 && UsesTransactions() ? FBatchSize - FWritten % FBatchSize : kMaxBatchRows;
    if (FPendingLimit > 0) target = int(std::min<std::int64_t>(target, FPendingLimit));
    return std::max(target, 1);
}

void TArrayDMLExecutor::Write(int row) {
    if (!FArrayMode) {
        TOneByOneExecutor::Write(row);
        return;
    }
    FRowIndex = row;
    FPending.push_back(Query().Params());
    FPendingDates << TakeAllDatesText();
    if (int(FPending.size()) >= BatchTarget()) Send();
}

void TArrayDMLExecutor::Send() {
    if (FPending.empty()) return;
    const std::vector<TDBParams> rows = std::exchange(FPending, {});
    const QStringList dates = std::exchange(FPendingDates, {});
    TDBQuery& query = Query();
    std::vector<std::optional<QString>> errors(rows.size());
    try {
        for (const TDBError& e : query.ExecuteArray(rows))
            if (e.RowOffset() >= 0 && size_t(e.RowOffset()) < rows.size()) errors[size_t(e.RowOffset())] = e.Message();
    } catch (const std::exception& e) {
        // The statement failed as a whole: each row would have failed alone with the same error.
        for (auto& error : errors) error = MessageOf(e);
    }

    const int first = FResolved;
    FResolved += int(rows.size());
    int written = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
        FCarriedDates += dates.value(qsizetype(j));
        if (!errors[j]) {
            ++written;
            FCarriedDates.clear();
            continue;
        }
        // The row counter writing row by row would have given this row.
        const int rowIndex = FWritten + written;
        if (rowIndex <= 20 && !FCarriedDates.isEmpty()) {
            TLog::GetLogger().Error(QStringLiteral("In TUniDBWriter.Write, All Date: ") + FCarriedDates);
            FCarriedDates.clear();
        }
        FFailures.push_back({first + int(j), StatementError(query.SQL(), *errors[j])});
    }
    FWritten += written;
    if (written > 0 && UsesTransactions() && FBatchSize > 0 && FWritten % FBatchSize == 0)
        CommitBlock(first + int(rows.size()) - 1);
}

// Reaching a commit point, the batch's last row was the block's last: row by row, a commit
// that fails is that row's error, and the row does not count as written.
void TArrayDMLExecutor::CommitBlock(int lastRow) {
    try {
        Connection().Commit();
        Connection().StartTransaction();
    } catch (const std::exception& e) {
        --FWritten;
        FFailures.push_back({lastRow, StatementError(Query().SQL(), MessageOf(e))});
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
