#pragma once

#include "engine/UIterativeConverter.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <deque>
#include <vector>

class TBadFileCreator;
class TItemToConvert;
class TDataReader;
class TDataWriter;

// Copies the records of one conversion item from its reader to its writer, writing the
// records that fail to the item's rejected-rows file.
class TGridDataConverter : public TIterativeConverter {
public:
    void SetConvertItem(TItemToConvert* item) { FItem = item; }
    TItemToConvert* ConvertItem() const { return FItem; }

protected:
    // Runs with these parts (not owned) instead of a conversion item's: opens the reader and
    // starts the rejected-rows file as Init does with the item's. For a converter whose Init
    // is its own (tests, tools).
    void UseParts(TDataReader& reader, TDataWriter& writer, TBadFileCreator& badFile, std::int64_t errorsToAllow);

    void Init() override;
    void StartConvert() override;
    void EndConvert() override;
    void Cleanup() override;
    bool HasNext() override;
    void Next() override;
    void ConvertOneRecord() override;
    bool IsCountUnknown() const override;
    void CalcTotalRows() override;
    std::int64_t GetRecordIndex() const override;
    std::int64_t CommittedRowCount(std::int64_t handed) const override;

private:
    // What the report of a record's failed write needs, kept while the writer holds its row back.
    // Kept for every row a writer still holds, so only what is cheap to copy: the position is
    // made into text only when the row is reported.
    struct TKeptRecord {
        std::int64_t RecordIndex = 0;
        QStringList Values;  // a null string for a NULL value
        // The bytes of binary values, by column (empty when the record has none): they are
        // shared with the values sent, and made into text only when the record is reported.
        QList<QByteArray> Bytes;
    };
    // The record's values as text, binary ones in hexadecimal.
    static QStringList ReportedValues(const TKeptRecord& record);
    static QString NonNullText(const QString& value);

    TKeptRecord KeepCurrentRecord() const;
    void LogWriteError(const QString& position, const QString& message) const;
    void ReportWriteError(const TKeptRecord& record, const QString& message);
    void ReportLateFailures();
    void ReportLostRows();
    void KeepUncommitted();
    void TrimUncommitted();
    void SendPendingRows();
    void SendPendingRowsOrEnd(std::int64_t handed);
    void AddError(const QString& text, const QString& message);
    void ReportRecordLevel(const QString& message);
    // A lost connection ends the item at once with one message that says how many rows were
    // written, rejected, not written (sent or collected when the connection went) and not
    // reached; the rows not yet written are never turned into rejected rows. handed: the
    // records given to the writer so far.
    [[noreturn]] void EndOnLostConnection(bool destination, const QString& message, std::int64_t handed);
    bool WritesAlone() const;
    bool IsFirstOfGroup() const;
    bool IsLastOfGroup() const;

    TItemToConvert* FItem = nullptr;
    // False for an item that only prepares its table: no record is read.
    bool FHasData = true;
    int FColumnCount = 0;
    // The reader's index of the record last handed to ConvertOneRecord; 0 before the first.
    std::int64_t FLastRecordIndex = 0;
    TDataReader* FReader = nullptr;
    TDataWriter* FWriter = nullptr;
    TBadFileCreator* FBadFile = nullptr;
    // The records of the rows the writer holds back, oldest first.
    std::deque<TKeptRecord> FKeptRecords;
    // The records of the rows the writer accepted that are not durable yet (not committed,
    // still in a file buffer), oldest first: rows a failed commit or write loses are rejected
    // from these.
    std::deque<TKeptRecord> FUncommitted;
    // The writer's count of rows that matched no key when the item started (a writer shared
    // by several items counts on from one to the next).
    std::int64_t FUnmatchedAtStart = 0;
    // The record being converted as read: its values (a null string for NULL) and the bytes
    // of its binary values.
    QStringList FRowValues;
    QList<QByteArray> FRowBytes;
    bool FRowHasBytes = false;
};
