#pragma once

#include "engine/UDataWriter.h"
#include "platform/UObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <utility>

class TDBConnection;
class TDBQuery;
class TSqlCreator;

// A strategy by which a database writer sends rows to the destination table. The writer
// makes one per run, hands it its SQL builder, column list, query and connection (none of
// them owned here), forwards every record to it and finishes it at the end of the run.
class TDBWriteExecutor : public TObject {
public:
    void SetSqlCreator(TSqlCreator& creator) { FSqlCreator = &creator; }
    void SetFieldNames(const QStringList& names) { FFieldNames = names; }
    virtual void SetQuery(TDBQuery& query, TDBConnection& connection) {
        FQuery = &query;
        FConnection = &connection;
    }

    virtual void Prepare() = 0;
    virtual void Finish() = 0;
    // A new record begins: nothing of an earlier, unfinished record may reach it.
    virtual void StartRow(std::int64_t row) { (void)row; }
    virtual void SetValue(std::int64_t row, int column, const QString& value, bool isNull) = 0;
    virtual void SetBytes(std::int64_t row, int column, const QByteArray& bytes) = 0;
    virtual void Write(std::int64_t row) = 0;

    // Executors that send rows in batches; see TDataWriter::HoldsRowsBack.
    virtual bool HoldsRowsBack() const { return false; }
    virtual std::int64_t PendingRowCount() const { return 0; }
    virtual void SetPendingRowLimit(std::int64_t rows) { (void)rows; }
    virtual void SendPendingRows() {}
    virtual std::vector<TLateRowFailure> TakeLateFailures() { return {}; }
    // See TDataWriter::UncommittedRowCount.
    virtual std::int64_t UncommittedRowCount() const { return 0; }
    TLostRows TakeLostRows() { return std::exchange(FLostRows, {}); }
    // Rows of an Update whose key matched no destination row, since Prepare.
    std::int64_t UnmatchedRowCount() const { return FUnmatched; }
    // The connection broke: nothing more can be written through it.
    bool ConnectionLost() const;
    // Rows given to Write that the connection lost before they were stored (the batch being
    // sent, the rows still collected); they were never refused, so they are not failed rows.
    virtual std::int64_t UnsentRowCount() const { return FUnsentRows; }

    // The value lists of rows that failed inside a batch, each preceded by CR LF.
    const QString& FailedRowsText() const { return FFailedRowsText; }
    // How many rows FailedRowsText holds (a value may span lines, so lines do not tell).
    std::int64_t FailedRowCount() const { return FFailedRowCount; }
    int BatchSize() const { return FBatchSize; }
    std::int64_t RowIndex() const { return FRowIndex; }

    // The statement as the query holds it, each line followed by CR LF, then CR LF and the
    // error's message: the text a failed statement is reported with.
    static QString StatementError(const QString& sql, const QString& message);
    static QString MessageOf(const std::exception& e);

protected:
    TSqlCreator& Creator() const;
    TDBQuery& Query() const;
    TDBConnection& Connection() const;

    QString FFailedRowsText;
    std::int64_t FFailedRowCount = 0;
    int FBatchSize = 0;
    QStringList FFieldNames;
    std::int64_t FRowIndex = -1;
    // Rows accepted earlier that a failed commit took back, not yet taken by the writer.
    TLostRows FLostRows;
    std::int64_t FUnmatched = 0;
    std::int64_t FUnsentRows = 0;

private:
    TDBQuery* FQuery = nullptr;
    TDBConnection* FConnection = nullptr;
    TSqlCreator* FSqlCreator = nullptr;
};
