#include "engine/UGridDataConverter.h"

#include "base/ULog.h"
#include "engine/UBadFileCreator.h"
#include "engine/UDataReader.h"
#include "engine/UDataWriter.h"
#include "engine/UItemToConvert.h"
#include "platform/UException.h"

#include <algorithm>

namespace {
TLogger& Log() { return TLog::GetLogger(); }
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

bool TGridDataConverter::WritesAlone() const { return !FItem || !FItem->IsSharedWriter(); }
bool TGridDataConverter::IsFirstOfGroup() const { return WritesAlone() || FItem->IsFirstOfGroup(); }
bool TGridDataConverter::IsLastOfGroup() const { return WritesAlone() || FItem->IsLastOfGroup(); }

void TGridDataConverter::Init() {
    if (!FItem) throw Exception(QStringLiteral("TGridDataConverter has no conversion item."));
    Log().Debug(QStringLiteral("TGridDataConverter.Init ConvertItem.Prepare"));
    FItem->Prepare();
    // Asked per record: settled once for the item.
    FHasData = FItem->HasDataToConvert();
    Log().Debug(QStringLiteral("TGridDataConverter.Init DataReader"));
    FReader = FItem->DataReader();
    Log().Debug(QStringLiteral("TGridDataConverter.Init DataWriter"));
    FWriter = FItem->DataWriter();
    Log().Debug(QStringLiteral("TGridDataConverter.Init BadFileCreator"));
    FBadFile = &FItem->BadFileCreator();
    ErrorsToAllow = FItem->ErrorsToAllow();
    FStatus.SourceDescription = FReader->GetDescription();
    FStatus.DestDescription = FWriter->GetDescription();
    Log().Debug(QStringLiteral("TGridDataConverter.SetupNeedDebugOnRecordLevel: -1"));
    Log().Debug(QStringLiteral("TGridDataConverter.Init DataReader.Open"));
    FReader->Open();
    Log().Debug(QStringLiteral("TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen"));
    FItem->DoAfterDataReaderOpen();
    Log().Debug(QStringLiteral("TGridDataConverter.Init BadFileCreator.StartCreate"));
    FBadFile->StartCreate();
    FColumnCount = FReader->GetFieldCount();
}

void TGridDataConverter::UseParts(TDataReader& reader, TDataWriter& writer, TBadFileCreator& badFile,
                                  std::int64_t errorsToAllow) {
    FReader = &reader;
    FWriter = &writer;
    FBadFile = &badFile;
    ErrorsToAllow = errorsToAllow;
    FHasData = true;
    FStatus.SourceDescription = FReader->GetDescription();
    FStatus.DestDescription = FWriter->GetDescription();
    FReader->Open();
    FBadFile->SetReader(*FReader);
    FBadFile->StartCreate();
    FColumnCount = FReader->GetFieldCount();
}

void TGridDataConverter::StartConvert() {
    TIterativeConverter::StartConvert();
    FLastRecordIndex = 0;
    FKeptRecords.clear();
    FUncommitted.clear();
    try {
        if (IsFirstOfGroup()) {
            Log().Debug(QStringLiteral("TGridDataConverter.StartConvert DataWriter.BeforeWork"));
            FWriter->BeforeWork();
        }
        FUnmatchedAtStart = FWriter->UnmatchedRowCount();
        Log().Debug(QStringLiteral("TGridDataConverter.StartConvert DataReader.GotoIndex"));
        if (FHasData && !FReader->IsCountUnknown() && FReader->GetRecordCount() > 0) FReader->GotoIndex(1);
        Log().Debug(QStringLiteral("TGridDataConverter.StartConvert Done"));
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        ReportRecordLevel(message);
        throw Exception(message);
    }
}

void TGridDataConverter::EndConvert() {
    try {
        // Every item reports the rows of its own records, also when a later one shares the writer.
        SendPendingRows();
        if (IsLastOfGroup()) {
            Log().Debug(QStringLiteral("TGridDataConverter.EndConvert DataWriter.AfterWork"));
            FWriter->AfterWork();
        }
        Log().Debug(QStringLiteral("TGridDataConverter.EndConvert Done"));
    } catch (const std::exception& e) {
        // The item ends with the lost connection's own message, not as a finished one.
        if (FWriter->ConnectionLost()) EndOnLostConnection(true, QString::fromUtf8(e.what()), FProcessedCount);
        // The writer could not finish: its last commit or write may have lost rows it had
        // accepted. They are rejected like any other failed row, and the item is not clean
        // whatever its row counts say. The counts are still reported, so that the rows read
        // are the rows written and the rows rejected.
        FEndFailed = true;
        ReportLostRows();
        ReportRecordLevel(QString::fromUtf8(e.what()));
    }
    // Rows of an Update that matched no key changed nothing: they are not converted rows.
    FStatus.UnmatchedRows = std::max<std::int64_t>(FWriter->UnmatchedRowCount() - FUnmatchedAtStart, 0);
    FStatus.ConvertedRows = std::max<std::int64_t>(FProcessedCount - FStatus.ErrorCount - FStatus.UnmatchedRows, 0);
    // Finished here, not only at cleanup, so that rejected rows it could not keep count
    // against the item.
    FBadFile->FinishBadFile();
    if (!FBadFile->Failure().isEmpty()) {
        FEndFailed = true;
        ReportRecordLevel(FBadFile->Failure());
    }
    if (FBadFile->HasBadRows())
        ReportRecordLevel(QStringLiteral("Please see the Bad File: ") + FBadFile->FileName() + u'.');
    TIterativeConverter::EndConvert();
}

void TGridDataConverter::Cleanup() {
    if (FBadFile) FBadFile->FinishBadFile();
    if (FReader) FReader->Close();
}

// An item that only prepares its table reads no rows.
bool TGridDataConverter::HasNext() { return FHasData && FReader->HasNext(); }

void TGridDataConverter::Next() {
    try {
        FReader->Next();
    } catch (const std::exception& e) {
        if (FReader->ConnectionLost()) EndOnLostConnection(false, QString::fromUtf8(e.what()), FProcessedCount + 1);
        SendPendingRowsOrEnd(FProcessedCount + 1);
        AddError(QStringLiteral("Read Data Error, at: ") + FReader->GetPositionText(), QString::fromUtf8(e.what()));
        throw;
    }
}

bool TGridDataConverter::IsCountUnknown() const { return FReader->IsCountUnknown(); }

void TGridDataConverter::CalcTotalRows() {
    FStatus.TotalRows = FHasData ? FReader->GetRecordCount() : 0;
    Log().Debug(QStringLiteral("CalcTotalRows: ") + QString::number(FStatus.TotalRows));
}

std::int64_t TGridDataConverter::GetRecordIndex() const { return FReader->GetRecordIndex(); }

// Rows the writer still holds back, has not sent or has not committed are not in the
// destination yet.
std::int64_t TGridDataConverter::CommittedRowCount(std::int64_t handed) const {
    const std::int64_t waiting = std::max(FWriter->PendingRowCount(), FWriter->UnsentRowCount()) + FWriter->UncommittedRowCount();
    return handed - FStatus.ErrorCount - waiting;
}

void TGridDataConverter::ConvertOneRecord() {
    FLastRecordIndex = GetRecordIndex();
    FWriter->StartRecord();
    // The values read are kept for the record's report, so that keeping a record needs no
    // second reading of its values.
    // Filled afresh: a list still shared with a kept record is let go, not copied.
    FRowValues.clear();
    FRowValues.reserve(FColumnCount);
    if (FRowHasBytes) {
        FRowBytes.clear();
        FRowHasBytes = false;
    }
    for (int i = 0; i < FColumnCount; ++i) {
        bool binary = false, isNull = false;
        QString value;
        QByteArray bytes;
        try {
            binary = FReader->IsBinary(i);
            isNull = FReader->IsNull(i);
            if (binary && !isNull)
                bytes = FReader->GetBytes(i);
            else
                value = FReader->FilteredValue(i);
            FRowValues.append(isNull ? QString() : NonNullText(value));
            if (binary && !isNull) {
                if (!FRowHasBytes) {
                    FRowBytes.resize(FColumnCount);
                    FRowHasBytes = true;
                }
                FRowBytes[i] = bytes;
            }
        } catch (const std::exception& e) {
            Log().Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(%1)").arg(i));
            if (FReader->ConnectionLost()) EndOnLostConnection(false, QString::fromUtf8(e.what()), FProcessedCount);
            SendPendingRowsOrEnd(FProcessedCount);
            AddError(QStringLiteral("Read Data Error, at: ") + FReader->GetPositionText(), QString::fromUtf8(e.what()));
            FBadFile->WriteCurrentRecord();
            return;
        }
        try {
            if (binary && !isNull)
                FWriter->SetBytes(i, bytes);
            else
                FWriter->SetValue(i, value, isNull);
        } catch (const std::exception& e) {
            Log().Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(%1)").arg(i));
            SendPendingRowsOrEnd(FProcessedCount);
            AddError(QStringLiteral("Set Value Error, at ") + FReader->GetPositionText() + QStringLiteral(", Col: ") +
                         QString::number(i) + QStringLiteral(" [") + FReader->GetFieldName(i) + QStringLiteral("]") +
                         QStringLiteral(", Value: ") + value,
                     QString::fromUtf8(e.what()));
            FBadFile->WriteCurrentRecord();
            return;
        }
    }
    // A writer that holds rows back reports their failures later: the record is kept for that,
    // and the rows that may wait are bounded by the errors still allowed, so that the loop
    // learns of the error that passes the limit at the same record as writing row by row.
    const bool holds = FWriter->HoldsRowsBack();
    if (holds) {
        FKeptRecords.push_back(KeepCurrentRecord());
        FWriter->SetPendingRowLimit(ErrorsToAllow > 0 ? ErrorsToAllow - FStatus.ErrorCount + 1 : 0);
    }
    try {
        FWriter->Write();
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        if (FWriter->ConnectionLost()) EndOnLostConnection(true, message, FProcessedCount + 1);
        if (holds) {
            // Refused outright: the record was not kept.
            FKeptRecords.pop_back();
            ReportLateFailures();
        } else {
            // A commit or write that failed with this row may have lost rows before it.
            ReportLostRows();
        }
        LogWriteError(FReader->GetPositionText(), message);
        QString text = QStringLiteral("Write Data Error, at: ") + FReader->GetPositionText() + kCrLf;
        for (int i = 0; i < FColumnCount; ++i) {
            const QString raw = FReader->GetValue(i).trimmed();
            text += QStringLiteral("Col: %1  Value: %2  Length: %3").arg(i).arg(raw).arg(raw.size()) + kCrLf;
        }
        FBadFile->WriteCurrentRecord();
        AddError(text, message);
        return;
    }
    if (holds)
        ReportLateFailures();
    else
        KeepUncommitted();
}

// Kept values tell NULL from an empty text by the null string alone, so a kept row needs no
// list of flags beside its values.
QString TGridDataConverter::NonNullText(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

TGridDataConverter::TKeptRecord TGridDataConverter::KeepCurrentRecord() const {
    TKeptRecord record;
    record.RecordIndex = FReader->GetRecordIndex();
    record.Values = FRowValues;
    if (FRowHasBytes) record.Bytes = FRowBytes;
    return record;
}

QStringList TGridDataConverter::ReportedValues(const TKeptRecord& record) {
    if (record.Bytes.isEmpty()) return record.Values;
    QStringList values = record.Values;
    for (qsizetype i = 0; i < values.size() && i < record.Bytes.size(); ++i)
        if (!values[i].isNull() && !record.Bytes[i].isNull())
            values[i] = QString::fromLatin1(record.Bytes[i].toHex().toUpper());
    return values;
}

void TGridDataConverter::LogWriteError(const QString& position, const QString& message) const {
    if (FStatus.ErrorCount < 20)
        Log().Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write ") + position + QStringLiteral(": ") +
                    message);
    else if (FStatus.ErrorCount == 20)
        Log().Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20"));
}

// A row that failed after its Write returned is reported as its own write error would have
// been, with the values and position of its record, and goes to the rejected-rows file.
void TGridDataConverter::ReportWriteError(const TKeptRecord& record, const QString& message) {
    const QString position = TDataReader::PositionText(record.RecordIndex);
    LogWriteError(position, message);
    const QStringList values = ReportedValues(record);
    QString text = QStringLiteral("Write Data Error, at: ") + position + kCrLf;
    for (int i = 0; i < FColumnCount; ++i) {
        const QString raw = values.value(i).trimmed();
        text += QStringLiteral("Col: %1  Value: %2  Length: %3").arg(i).arg(raw).arg(raw.size()) + kCrLf;
    }
    std::vector<bool> nulls(size_t(FColumnCount), false);
    for (int i = 0; i < FColumnCount; ++i) nulls[size_t(i)] = values.value(i).isNull();
    FBadFile->WriteRecord(values, nulls);
    AddError(text, message);
}

// Each row that failed after its Write is reported with its own record; the records of the
// rows sent then move on to wait for their commit, and rows a failed commit lost are rejected.
void TGridDataConverter::ReportLateFailures() {
    const std::vector<TLateRowFailure> failures = FWriter->TakeLateFailures();
    const size_t pending = size_t(std::max<std::int64_t>(FWriter->PendingRowCount(), 0));
    const size_t resolved = FKeptRecords.size() > pending ? FKeptRecords.size() - pending : 0;
    std::vector<bool> failed(resolved, false);
    for (const TLateRowFailure& failure : failures) {
        if (failure.Pending < 0 || size_t(failure.Pending) >= resolved) continue;
        failed[size_t(failure.Pending)] = true;
        ReportWriteError(FKeptRecords[size_t(failure.Pending)], failure.Message);
    }
    for (size_t i = 0; i < resolved; ++i)
        if (!failed[i]) FUncommitted.push_back(std::move(FKeptRecords[i]));
    FKeptRecords.erase(FKeptRecords.begin(), FKeptRecords.begin() + std::ptrdiff_t(resolved));
    ReportLostRows();
}

// After a row the writer accepted: while it is not durable, its record is kept.
void TGridDataConverter::KeepUncommitted() {
    if (FWriter->UncommittedRowCount() > 0) FUncommitted.push_back(KeepCurrentRecord());
    TrimUncommitted();
}

void TGridDataConverter::TrimUncommitted() {
    const size_t keep = size_t(std::max<std::int64_t>(FWriter->UncommittedRowCount(), 0));
    while (FUncommitted.size() > keep) FUncommitted.pop_front();
}

// Rows the writer had accepted and then lost (a commit that failed rolled back their block, a
// file refused the buffer holding them) were not written after all: each is rejected with
// the reason, the newest ones counting back from the last.
void TGridDataConverter::ReportLostRows() {
    const TLostRows lost = FWriter->TakeLostRows();
    if (lost.Rows > 0) {
        const size_t known = std::min(size_t(lost.Rows), FUncommitted.size());
        const auto first = FUncommitted.end() - std::ptrdiff_t(known);
        for (auto it = first; it != FUncommitted.end(); ++it) ReportWriteError(*it, lost.Message);
        FUncommitted.erase(first, FUncommitted.end());
        if (size_t(lost.Rows) > known)
            // Written for an earlier item of the same destination table: counted there.
            ReportRecordLevel(QStringLiteral("%1 rows written before this item were lost: ").arg(lost.Rows - std::int64_t(known)) +
                              lost.Message);
    }
    TrimUncommitted();
}

// Before an error of another kind is reported, the rows held back are sent, so that errors
// are counted and listed in the order of the records.
void TGridDataConverter::SendPendingRows() {
    if (FKeptRecords.empty()) return;
    FWriter->SendPendingRows();
    ReportLateFailures();
}

// The same before a record error is reported: a destination lost while the rows go ends the
// item, as a lost connection does everywhere else. handed: the records done so far.
void TGridDataConverter::SendPendingRowsOrEnd(std::int64_t handed) {
    try {
        SendPendingRows();
    } catch (const std::exception& e) {
        if (FWriter->ConnectionLost()) EndOnLostConnection(true, QString::fromUtf8(e.what()), handed);
        throw;
    }
}

void TGridDataConverter::AddError(const QString& text, const QString& message) {
    ++FStatus.ErrorCount;
    FStatus.LastError = text + kCrLf + message;
    FStatus.Fire(FStatus.OnError);
    if (FLoggedErrorCount <= 4) {
        Log().Error(message);
        ++FLoggedErrorCount;
    }
}

void TGridDataConverter::EndOnLostConnection(bool destination, const QString& message, std::int64_t handed) {
    const QString position = FReader->GetPositionText().trimmed();
    if (!destination) {
        // The destination is still there: what was read is written before the item ends.
        try {
            SendPendingRows();
            if (IsLastOfGroup()) FWriter->AfterWork();
        } catch (const std::exception& e) {
            Log().Debug(QStringLiteral("TGridDataConverter, rows read before the source was lost: ") +
                        QString::fromUtf8(e.what()));
        }
    }
    const std::int64_t rejected = FStatus.ErrorCount;
    // Rows sent but not yet committed went with the connection as well.
    const std::int64_t unsent = std::min(FWriter->UnsentRowCount() + FWriter->UncommittedRowCount(),
                                         std::max<std::int64_t>(handed - rejected, 0));
    const std::int64_t written = std::max<std::int64_t>(handed - rejected - unsent, 0);
    const std::int64_t notReached =
        !IsCountUnknown() && FStatus.TotalRows > handed ? FStatus.TotalRows - handed : 0;
    FStatus.ConvertedRows = written;
    throw Exception(QStringLiteral("The %1 connection was lost at %2, so the item ends here: %3 Rows: %4 written, "
                                   "%5 rejected, %6 not written, %7 not reached.")
                        .arg(destination ? QStringLiteral("destination") : QStringLiteral("source"), position,
                             message.simplified())
                        .arg(written)
                        .arg(rejected)
                        .arg(unsent)
                        .arg(notReached));
}

void TGridDataConverter::ReportRecordLevel(const QString& message) {
    // The 1-based position of the record the loop was at; after the last record the reader
    // stands one past it, which names no row of the table.
    const std::int64_t index = FLastRecordIndex > 0 ? std::min(GetRecordIndex(), FLastRecordIndex) : GetRecordIndex();
    FStatus.LastError = QStringLiteral("On record index ") + QString::number(index) + QStringLiteral(", ") + message;
    FStatus.Fire(FStatus.OnError);
    Log().Error(message);
}
