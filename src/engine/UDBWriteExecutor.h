#pragma once

#include "engine/UDataWriter.h"
#include "platform/UObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>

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
    virtual void StartRow(int row) { (void)row; }
    virtual void SetValue(int row, int column, const QString& value, bool isNull) = 0;
    virtual void SetBytes(int row, int column, const QByteArray& bytes) = 0;
    virtual void Write(int row) = 0;

    // Executors that send rows in batches; see TDataWriter::HoldsRowsBack.
    virtual bool HoldsRowsBack() const { return false; }
    virtual int PendingRowCount() const { return 0; }
    virtual void SetPendingRowLimit(std::int64_t rows) { (void)rows; }
    virtual void SendPendingRows() {}
    virtual std::vector<TLateRowFailure> TakeLateFailures() { return {}; }
    // The connection broke: nothing more can be written through it.
    bool ConnectionLost() const;
    // Rows given to Write that the connection lost before they were stored (the batch being
    // sent, the rows still collected); they were never refused, so they are not failed rows.
    virtual int UnsentRowCount() const { return FUnsentRows; }

    // The value lists of rows that failed inside a batch, each preceded by CR LF.
    const QString& FailedRowsText() const { return FFailedRowsText; }
    // How many rows FailedRowsText holds (a value may span lines, so lines do not tell).
    int FailedRowCount() const { return FFailedRowCount; }
    int BatchSize() const { return FBatchSize; }
    int RowIndex() const { return FRowIndex; }

    // The statement as the query holds it, each line followed by CR LF, then CR LF and the
    // error's message: the text a failed statement is reported with.
    static QString StatementError(const QString& sql, const QString& message);
    static QString MessageOf(const std::exception& e);

protected:
    TSqlCreator& Creator() const;
    TDBQuery& Query() const;
    TDBConnection& Connection() const;

    QString FFailedRowsText;
    int FFailedRowCount = 0;
    int FBatchSize = 0;
    QStringList FFieldNames;
    int FRowIndex = -1;
    int FUnsentRows = 0;

private:
    TDBQuery* FQuery = nullptr;
    TDBConnection* FConnection = nullptr;
    TSqlCreator* FSqlCreator = nullptr;
};
