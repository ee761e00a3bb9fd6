#pragma once

#include "engine/UDBWriter.h"

#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDBWriteExecutor;

// Writes records into a database table over a connection: prepares the table for the load
// type (emptied for "Replace"), picks a write executor by name and forwards every value and
// every record to it. The database-specific writers choose the executor and refuse tables
// they cannot fill.
class TUniDBWriter : public TDBWriter {
public:
    static inline const QString kOneByOne = QStringLiteral("one_by_one");
    static inline const QString kValuesArray = QStringLiteral("values_array");
    static inline const QString kArrayDML = QStringLiteral("array_dml");

    TUniDBWriter();
    ~TUniDBWriter() override;

    // The destination connection (not owned); the writer's query runs over it.
    void SetConnection(TDBConnection& connection);
    TDBConnection* Connection() const { return FConnection; }

    void BeforeWork() override;
    void AfterWork() override;
    void StartRecord() override;
    void SetValue(int column, const QString& value, bool isNull = false) override;
    void SetBytes(int column, const QByteArray& bytes) override;
    void Write() override;
    bool IsBatchWriter() const override { return FExecutorName != kOneByOne; }
    QString GetFailedRowsText() const override;
    std::int64_t GetFailedRowCount() const override;
    QString GetDescription() const override;
    bool HoldsRowsBack() const override;
    std::int64_t PendingRowCount() const override;
    void SetPendingRowLimit(std::int64_t rows) override;
    void SendPendingRows() override;
    // Rows that failed late were counted by RowCounter when kept; they come off it again.
    std::vector<TLateRowFailure> TakeLateFailures() override;
    std::int64_t UncommittedRowCount() const override;
    TLostRows TakeLostRows() override;
    std::int64_t UnmatchedRowCount() const override;
    bool ConnectionLost() const override;
    std::int64_t UnsentRowCount() const override;

    const QString& ExecutorName() const { return FExecutorName; }
    std::int64_t RowCounter() const { return FRowCounter; }
    bool StopFlag() const { return FStopFlag; }
    TDBWriteExecutor* Executor() const { return FExecutor.get(); }

    // The executor class of a name; every unknown name selects the one-by-one executor.
    static std::unique_ptr<TDBWriteExecutor> NewExecutor(const QString& name);

protected:
    virtual void ChooseExecutor() { FExecutorName = kOneByOne; }
    virtual void CheckBeforeWork() {}
    virtual void AfterEmptyTable() {}
    virtual void AfterFinish() {}

    void SetExecutorName(const QString& name) { FExecutorName = name; }
    void SetStopFlag() { FStopFlag = true; }
    TDBQuery& Query() const;

private:
    void EmptyTable();
    TDBWriteExecutor& CurrentExecutor() const;

    std::unique_ptr<TDBWriteExecutor> FExecutor;
    TDBConnection* FConnection = nullptr;
    std::unique_ptr<TDBQuery> FQuery;
    std::int64_t FRowCounter = 0;
    bool FStopFlag = false;
    QString FExecutorName;
    // Rows of a batch that failed while the executor finished, kept after it is gone.
    QString FFinishedFailedRows;
    std::int64_t FFinishedFailedRowCount = 0;
    // Rows lost while the executor finished (its last commit failed), kept after it is gone.
    TLostRows FFinishedLostRows;
    std::int64_t FFinishedUnmatched = 0;
    // Rows a connection lost while the executor finished (the last batch, the last block).
    std::int64_t FFinishedUnsent = 0;
    std::int64_t FFinishedUncommitted = 0;
};
