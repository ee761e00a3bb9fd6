/*
 * Loads records into a table through a write executor. SetConnection creates the query that the
 * executor runs over. BeforeWork resets the counters, lets subclasses check the table, empties it
 * for Replace, and builds and prepares the chosen executor. StartRecord, SetValue, SetBytes and
 * Write pass each row on, numbered by FRowCounter. AfterWork takes the executor away and finishes
 * it, keeping its results in the FFinished fields so that the getters, which ask a live executor
 * first, still answer after it is gone.
 */
#include "engine/UUniDBWriter.h"

#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "engine/UArrayDMLExecutor.h"
#include "engine/UOneByOneExecutor.h"
#include "engine/USqlCreator.h"
#include "engine/UCopyValuesExecutor.h"
#include "platform/UException.h"

TUniDBWriter::TUniDBWriter() = default;

TUniDBWriter::~TUniDBWriter() {
    // The executor refers to the query; it goes first.
    FExecutor.reset();
}

void TUniDBWriter::SetConnection(TDBConnection& connection) {
    // The executor refers to the query being replaced, so it is dropped first.
    FExecutor.reset();
    FQuery = std::make_unique<TDBQuery>(connection);
    FConnection = &connection;
}

TDBQuery& TUniDBWriter::Query() const {
    if (!FQuery) throw Exception(ClassName() + QStringLiteral(": no connection"));
    return *FQuery;
}

std::unique_ptr<TDBWriteExecutor> TUniDBWriter::NewExecutor(const QString& name) {
    // The values-array executor, with its bulk path where the connection has one.
    if (name == kValuesArray) return std::make_unique<TCopyValuesExecutor>();
    if (name == kArrayDML) return std::make_unique<TArrayDMLExecutor>();
    return std::make_unique<TOneByOneExecutor>();
}

void TUniDBWriter::BeforeWork() {
    FRowCounter = 0;
    FStopFlag = false;
    FFinishedFailedRows.clear();
    FFinishedFailedRowCount = 0;
    FFinishedLostRows = {};
    FFinishedUnmatched = 0;
    FFinishedUnsent = FFinishedUncommitted = 0;
    // The executor of an earlier run is dropped before any check can throw, so a failed start
    // never leaves a stale executor.
    FExecutor.reset();
    if (GetFieldNames().isEmpty()) throw Exception(QStringLiteral("FieldNames is not init."));
    CheckBeforeWork();
    // A subclass may call SetStopFlag in CheckBeforeWork. Then no executor exists: StartRecord
    // does nothing, and SetValue and Write throw through CurrentExecutor.
    if (FStopFlag) return;
    // The load type is compared without regard to case, so "REPLACE" also empties the table.
    if (GetLoadType().toLower() == u"replace") EmptyTable();
    AfterEmptyTable();
    ChooseExecutor();
    std::unique_ptr<TDBWriteExecutor> executor = NewExecutor(FExecutorName);
    executor->SetSqlCreator(SqlCreator());
    executor->SetFieldNames(GetFieldNames());
    executor->SetQuery(Query(), *FConnection);
    executor->Prepare();
    // The executor is stored only after Prepare succeeds, so a failing Prepare leaves no executor.
    FExecutor = std::move(executor);
}

void TUniDBWriter::EmptyTable() {
    TDBQuery& query = Query();
    // The truncate and delete statements carry no parameters.
    query.SetParamCheck(false);
    try {
        query.SetSQL(SqlCreator().GetTruncateSql());
        query.Execute();
        return;
    } catch (const std::exception&) {
        // Truncating may be refused (rights, foreign keys); deleting every row may still work.
    }
    try {
        query.SetSQL(SqlCreator().GetDeleteSql());
        query.Execute();
    } catch (const std::exception& e) {
        // Only the delete error is reported; the truncate error has already been dropped.
        throw Exception(TDBWriteExecutor::StatementError(query.SQL(), TDBWriteExecutor::MessageOf(e)));
    }
}

TDBWriteExecutor& TUniDBWriter::CurrentExecutor() const {
    if (!FExecutor) throw Exception(ClassName() + QStringLiteral(": BeforeWork has not prepared the writer"));
    return *FExecutor;
}

void TUniDBWriter::StartRecord() {
    if (FExecutor) FExecutor->StartRow(FRowCounter);
}

void TUniDBWriter::SetValue(int column, const QString& value, bool isNull) {
    CurrentExecutor().SetValue(FRowCounter, column, value, isNull);
}

void TUniDBWriter::SetBytes(int column, const QByteArray& bytes) { CurrentExecutor().SetBytes(FRowCounter, column, bytes); }

void TUniDBWriter::Write() {
    CurrentExecutor().Write(FRowCounter);
    // Row numbers start at 0 for each run, and the counter ends equal to the number of rows handed
    // to the executor.
    ++FRowCounter;
}

void TUniDBWriter::AfterWork() {
    if (FExecutor) {
        // The executor is moved out before Finish, so the getters read the kept values whether
        // Finish returns or throws. The unmatched count is taken first because Finish may throw.
        std::unique_ptr<TDBWriteExecutor> executor = std::move(FExecutor);
        FFinishedUnmatched = executor->UnmatchedRowCount();
        try {
            executor->Finish();
        } catch (...) {
            FFinishedFailedRows = executor->FailedRowsText();
            FFinishedFailedRowCount = executor->FailedRowCount();
            FFinishedLostRows = executor->TakeLostRows();
            // Unsent and uncommitted counts are kept only when the connection is lost. After a
            // successful Finish, the kept failure values stay as BeforeWork set them.
            if (ConnectionLost()) {
                FFinishedUnsent = executor->UnsentRowCount();
                FFinishedUncommitted = executor->UncommittedRowCount();
            }
            // After a rethrow, AfterFinish does not run.
            throw;
        }
    }
    AfterFinish();
}

QString TUniDBWriter::GetFailedRowsText() const { return FExecutor ? FExecutor->FailedRowsText() : FFinishedFailedRows; }

std::int64_t TUniDBWriter::GetFailedRowCount() const {
    return FExecutor ? FExecutor->FailedRowCount() : FFinishedFailedRowCount;
}

QString TUniDBWriter::GetDescription() const {
    return QStringLiteral("To Table: ") + (TableStruct() ? SqlCreator().GetQualifiedTableName() : QString());
}

bool TUniDBWriter::HoldsRowsBack() const { return FExecutor && FExecutor->HoldsRowsBack(); }

std::int64_t TUniDBWriter::PendingRowCount() const { return FExecutor ? FExecutor->PendingRowCount() : 0; }

void TUniDBWriter::SetPendingRowLimit(std::int64_t rows) {
    if (FExecutor) FExecutor->SetPendingRowLimit(rows);
}

void TUniDBWriter::SendPendingRows() {
    if (FExecutor) FExecutor->SendPendingRows();
}

std::vector<TLateRowFailure> TUniDBWriter::TakeLateFailures() {
    if (!FExecutor) return {};
    std::vector<TLateRowFailure> failures = FExecutor->TakeLateFailures();
    // Example: with the counter at 100 and 3 late failures, the counter drops to 97.
    FRowCounter -= std::int64_t(failures.size());
    return failures;
}

std::int64_t TUniDBWriter::UncommittedRowCount() const {
    return FExecutor ? FExecutor->UncommittedRowCount() : FFinishedUncommitted;
}

TLostRows TUniDBWriter::TakeLostRows() {
    if (FExecutor) return FExecutor->TakeLostRows();
    // The kept rows are handed over once; a second call returns an empty value.
    return std::exchange(FFinishedLostRows, {});
}

std::int64_t TUniDBWriter::UnmatchedRowCount() const {
    return FExecutor ? FExecutor->UnmatchedRowCount() : FFinishedUnmatched;
}

bool TUniDBWriter::ConnectionLost() const { return FConnection && !FConnection->Connected(); }

std::int64_t TUniDBWriter::UnsentRowCount() const { return FExecutor ? FExecutor->UnsentRowCount() : FFinishedUnsent; }
