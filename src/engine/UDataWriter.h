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
    int Pending = 0;
    // The error text, as Write would have raised it for that row.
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
    virtual int PendingRowCount() const { return 0; }
    // At most this many rows may wait unsent (0: no limit of the loop's): the loop's error
    // budget, so that no batch goes past the row where writing row by row would have stopped.
    virtual void SetPendingRowLimit(std::int64_t rows) { (void)rows; }
    // Sends every row held back.
    virtual void SendPendingRows() {}
    // The rows that failed when sent since the last call, oldest first.
    virtual std::vector<TLateRowFailure> TakeLateFailures() { return {}; }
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
