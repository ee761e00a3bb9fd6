#pragma once

#include "engine/UTxtWriter.h"
#include "platform/UObject.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TDataReader;

// The file of rejected rows of one conversion item, in CSV that loads back to the same values
// (PostgreSQL's COPY ... (FORMAT csv) reads it): every value of a rejected record quoted with
// inner quotes doubled and line breaks kept, NULL as an empty field without quotes, records
// ended by CR LF, UTF-8 without a byte order mark (COPY would take the mark for part of the
// first value). The value lists of rows of failed batches go through the same writer. The file
// is opened at the first rejected row and removed at the end when nothing was written. Failures
// here never stop a conversion; the first is logged as an error naming the file, Failure tells
// the loop the rows are lost, and the end names how many rejected rows the file does not hold.
class TBadFileCreator : public TObject {
public:
    TBadFileCreator();

    // At the start of a conversion.
    void StartCreate();
    // After the reader opened: the file name and columns come from it (not owned).
    void SetReader(TDataReader& reader);
    // The reader's current record.
    void WriteCurrentRecord();
    // A record taken from the reader earlier: its values and NULL flags in column order.
    void WriteRecord(const QStringList& values, const std::vector<bool>& nulls);
    // The value lists of a failed batch, as the executor gave them.
    void AppendRowsText(const QString& text);
    // At the end: closes the file, and removes it when no row was written.
    void FinishBadFile();

    bool HasBadRows() const { return FHasBadRows; }
    // Why rejected rows could not be written (empty when they all were).
    const QString& Failure() const { return FFailure; }
    bool IsOpen() const { return FOpen; }
    // Rejected rows that could not be written to the file (a full disk).
    std::int64_t LostRowCount() const { return FLostRows; }
    const QString& FileName() const { return FFileName; }
    // Replaces the name SetReader took from the reader; call after SetReader.
    void SetFileName(const QString& fileName) { FFileName = fileName; }
    TTxtWriter& Writer() { return FWriter; }

private:
    bool EnsureOpen();
    void Fail(const QString& what, const QString& message);
    // A write that failed: the record that failed and the rows the writer lost with it.
    void CountLost(std::int64_t failing);
    static bool CanCreateAt(const QString& path);

    QString FFileName;
    bool FHasBadRows = false;
    TDataReader* FReader = nullptr;
    TTxtWriter FWriter;
    int FColumnCount = 0;
    bool FOpen = false;
    QString FFailure;
    std::int64_t FLostRows = 0;
    std::int64_t FLostReported = 0;
};
