#pragma once

#include "engine/UDateFormatParser.h"
#include "platform/UObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TTableStruct;

// A row that a writer accepted in Write and that failed when the writer sent it later.
struct TLateRowFailure {
    // Position among the rows held back when the failures were last taken (0 = the oldest).
    std::int64_t Pending = 0;
    // The error text, as Write would have raised it for that row.
    QString Message;
};

// Rows a writer had accepted that the destination lost afterwards: a commit that failed rolls
// back its whole block, a file that refused its buffer loses the rows in it.
struct TLostRows {
    // How many: the newest rows accepted, counting back from the last one. The row whose
    // Write raised the loss is not among them; it fails with that Write.
    std::int64_t Rows = 0;
    // Why, as the failed commit or write reported it.
    QString Message;
};

// The record sink of a conversion: takes one record at a time as column values (text with a
// NULL flag, or bytes for binary columns) and writes it to a table or a file.
class TDataWriter : public TObject {
public:
    // The destination columns, in the order values are set.
    virtual QStringList GetFieldNames() const = 0;
    virtual void BeforeWork() {}
    virtual void AfterWork() {}
    virtual void StartRecord() {}
    // The value of a column of the record being built; isNull tells NULL from empty text.
    virtual void SetValue(int column, const QString& value, bool isNull = false) {
        (void)column, (void)value, (void)isNull;
    }
    // The bytes of a binary column (BLOB, bytea) of the record being built.
    virtual void SetBytes(int column, const QByteArray& bytes) { (void)column, (void)bytes; }
    // Writes the record built since StartRecord.
    virtual void Write() {}
    virtual bool IsBatchWriter() const { return false; }
    virtual QString GetFailedRowsText() const { return {}; }
    // How many rows GetFailedRowsText holds.
    virtual std::int64_t GetFailedRowCount() const { return 0; }
    virtual QString GetDescription() const { return {}; }

    // Writers that send rows in batches after Write returned (array writes) hold rows back.
    // Their Write either refuses the record (raises, nothing kept) or keeps it and raises no
    // more; the rows kept that fail later come through TakeLateFailures, each with its own
    // message, so the loop reports every row as if it had failed in its own Write.
    virtual bool HoldsRowsBack() const { return false; }
    virtual std::int64_t PendingRowCount() const { return 0; }
    // At most this many rows may wait unsent (0: no limit of the loop's): the loop's error
    // budget, so that no batch goes past the row where writing row by row would have stopped.
    virtual void SetPendingRowLimit(std::int64_t rows) { (void)rows; }
    // Sends every row held back.
    virtual void SendPendingRows() {}
    // The rows that failed when sent since the last call, oldest first.
    virtual std::vector<TLateRowFailure> TakeLateFailures() { return {}; }
    // Writers whose rows become durable only later (a transaction committed every so many
    // rows, a file written in buffers) count the rows accepted since they last did; the loop
    // keeps their records, so that rows lost with a failed commit or flush can still be
    // rejected one by one. Rows held back (above) are not counted until they were sent.
    virtual std::int64_t UncommittedRowCount() const { return 0; }
    // The rows accepted earlier that were lost since the last call.
    virtual TLostRows TakeLostRows() { return {}; }
    // Rows of an Update whose key matched no destination row, since BeforeWork: written
    // without error, yet nothing changed.
    virtual std::int64_t UnmatchedRowCount() const { return 0; }
    // The destination's connection broke: the loop ends the item instead of rejecting the
    // remaining rows one by one.
    virtual bool ConnectionLost() const { return false; }
    // Rows given to Write that a lost connection kept from being stored.
    virtual std::int64_t UnsentRowCount() const { return 0; }
    virtual bool NeedInitBySourceTableStruct() const { return true; }
    virtual void InitBySourceTableStruct(TTableStruct& source) { (void)source; }
    virtual bool NeedReadSourceSample() const { return false; }
    virtual void ReadSourceSample(const TSampleRows& sample) { (void)sample; }
    QString GetDebugInfo() const {
        return QStringLiteral("DataWriter class ") + ClassName() + QStringLiteral("\r\n Desc: ") + GetDescription();
    }
};
