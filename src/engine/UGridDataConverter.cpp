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
    FKeptRecords.clear();
    try {
        if (IsFirstOfGroup()) {
            Log().Debug(QStringLiteral("TGridDataConverter.StartConvert DataWriter.BeforeWork"));
            FWriter->BeforeWork();
        }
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
            try {
                FWriter->AfterWork();
            } catch (const std::exception& e) {
                if (FWriter->ConnectionLost()) EndOnLostConnection(true, QString::fromUtf8(e.what()), FProcessedCount);
                // Rows of a last batch that failed while the writer finished were not
                // written: they are errors and go to the rejected-rows file.
                if (!FWriter->IsBatchWriter() || FWriter->GetFailedRowCount() == 0) throw;
                FStatus.ErrorCount += FWriter->GetFailedRowCount();
                FBadFile->AppendRowsText(FWriter->GetFailedRowsText());
                FStatus.LastError = QString::fromUtf8(e.what());
                FStatus.Fire(FStatus.OnError);
            }
        }
        Log().Debug(QStringLiteral("TGridDataConverter.EndConvert Done"));
    } catch (const std::exception& e) {
        // The item ends with the lost connection's own message, not as a finished one.
        if (FWriter->ConnectionLost()) throw;
        ReportRecordLevel(QString::fromUtf8(e.what()));
        return;
    }
    FStatus.ConvertedRows = std::max<std::int64_t>(FProcessedCount - FStatus.ErrorCount, 0);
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
        SendPendingRows();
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

void TGridDataConverter::ConvertOneRecord() {
    FWriter->StartRecord();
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
        } catch (const std::exception& e) {
            Log().Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(%1)").arg(i));
            if (FReader->ConnectionLost()) EndOnLostConnection(false, QString::fromUtf8(e.what()), FProcessedCount);
            SendPendingRows();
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
            SendPendingRows();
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
        }
        LogWriteError(FReader->GetPositionText(), message);
        QString text = QStringLiteral("Write Data Error, at: ") + FReader->GetPositionText() + kCrLf;
        for (int i = 0; i < FColumnCount; ++i) {
            const QString raw = FReader->GetValue(i).trimmed();
            text += QStringLiteral("Col: %1  Value: %2  Length: %3").arg(i).arg(raw).arg(raw.size()) + kCrLf;
        }
        if (FWriter->IsBatchWriter() && FWriter->GetFailedRowCount() > 0) {
            // A failed batch reports its rejected rows; each counts as one error.
            FStatus.ErrorCount += FWriter->GetFailedRowCount() - 1;
            FBadFile->AppendRowsText(FWriter->GetFailedRowsText());
        } else {
            FBadFile->WriteCurrentRecord();
        }
        AddError(text, message);
        return;
    }
    if (holds) ReportLateFailures();
}

TGridDataConverter::TKeptRecord TGridDataConverter::KeepCurrentRecord() const {
    TKeptRecord record;
    record.Position = FReader->GetPositionText();
    record.Values.reserve(FColumnCount);
    record.Nulls.reserve(size_t(FColumnCount));
    for (int i = 0; i < FColumnCount; ++i) {
        record.Values << FReader->GetValue(i);
        record.Nulls.push_back(FReader->IsNull(i));
    }
    return record;
}

void TGridDataConverter::LogWriteError(const QString& position, const QString& message) const {
    if (FStatus.ErrorCount < 20)
        Log().Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write ") + position + QStringLiteral(": ") +
                    message);
    else if (FStatus.ErrorCount == 20)
        Log().Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20"));
}

// Each row that failed after its Write is reported as its own write error would have been,
// with the values and position of its record; the records of rows sent are then let go.
void TGridDataConverter::ReportLateFailures() {
    const std::vector<TLateRowFailure> failures = FWriter->TakeLateFailures();
    const size_t pending = size_t(std::max(FWriter->PendingRowCount(), 0));
    const size_t resolved = FKeptRecords.size() > pending ? FKeptRecords.size() - pending : 0;
    for (const TLateRowFailure& failure : failures) {
        if (failure.Pending < 0 || size_t(failure.Pending) >= resolved) continue;
        const TKeptRecord& record = FKeptRecords[size_t(failure.Pending)];
        LogWriteError(record.Position, failure.Message);
        QString text = QStringLiteral("Write Data Error, at: ") + record.Position + kCrLf;
        for (int i = 0; i < FColumnCount; ++i) {
            const QString raw = record.Values.value(i).trimmed();
            text += QStringLiteral("Col: %1  Value: %2  Length: %3").arg(i).arg(raw).arg(raw.size()) + kCrLf;
        }
        FBadFile->WriteRecord(record.Values, record.Nulls);
        AddError(text, failure.Message);
    }
    FKeptRecords.erase(FKeptRecords.begin(), FKeptRecords.begin() + std::ptrdiff_t(resolved));
}

// Before an error of another kind is reported, the rows held back are sent, so that errors
// are counted and listed in the order of the records.
void TGridDataConverter::SendPendingRows() {
    if (FKeptRecords.empty()) return;
    FWriter->SendPendingRows();
    ReportLateFailures();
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
    const std::int64_t unsent = std::min(FWriter->UnsentRowCount(), std::max<std::int64_t>(handed - rejected, 0));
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
    FStatus.LastError = QStringLiteral("On record index ") + QString::number(GetRecordIndex()) + QStringLiteral(", ") + message;
    FStatus.Fire(FStatus.OnError);
    Log().Error(message);
}
