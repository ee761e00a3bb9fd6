#include "session/UConvertItem.h"

#include "base/ULog.h"
#include "engine/UBadFileCreator.h"
#include "engine/UDataReader.h"
#include "engine/UDataWriter.h"
#include "engine/UPartRowDataReader.h"
#include "engine/UTableStruct.h"
#include "platform/UException.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDestOptions.h"
#include "session/USourceOptions.h"

namespace {
TLogger& Log() { return TLog::GetLogger(); }
}  // namespace

TConvertItem::TConvertItem() : FBadFile(std::make_unique<TBadFileCreator>()) {}

TConvertItem::~TConvertItem() = default;

bool TConvertItem::IsSharedWriter() const { return DestOptions && DestOptions->MultiItem; }
bool TConvertItem::IsFirstOfGroup() const { return DestOptions && DestOptions->FirstItem; }
bool TConvertItem::IsLastOfGroup() const { return DestOptions && DestOptions->LastItem; }

void TConvertItem::Prepare() {
    if (!SourceOptions || !DestOptions) throw Exception(QStringLiteral("The conversion item has no options."));
    Log().Debug(QStringLiteral("SourceOptions.PrepareConvert"));
    TLog::GetLogger(QStringLiteral("cmdline")).Debug(QStringLiteral("SourceOptions.PrepareConvert"));
    SourceOptions->PrepareConvert();
    Log().Debug(QStringLiteral("SourceOptions.DataReader"));
    FPartRows.reset();
    FReader = SourceOptions->GetDataReader();
    if (!IsSharedWriter() || IsFirstOfGroup() || !FWriter) {
        Log().Debug(QStringLiteral("DestOptions.PrepareConvert"));
        DestOptions->PrepareConvert();
        Log().Debug(QStringLiteral("DestOptions.DataWriter"));
        FWriter = DestOptions->GetDataWriter();
        if (!FWriter) throw Exception(QStringLiteral("The destination has no writer."));
    }
    Log().Debug(QStringLiteral("ConfigDataReaderWithConvertRowsSelectOptions"));
    ConfigDataReaderWithConvertRowsSelectOptions();
    if (FWriter->NeedInitBySourceTableStruct()) {
        Log().Debug(QStringLiteral("FDataWriter.InitBySourceTableStruct"));
        FWriter->InitBySourceTableStruct(SourceOptions->GetStruct());
    }
    const bool toTable = ConvertTypeOptions && ConvertTypeOptions->DestType == u"Table";
    if ((MultiItem || toTable) && FWriter->NeedReadSourceSample()) {
        Log().Debug(QStringLiteral("FDataWriter.ReadSourceSample"));
        FWriter->ReadSourceSample(SourceOptions->SampleRows());
    }
    Log().Debug(SourceOptions->Describe());
    Log().Debug(DestOptions->Describe());
    Log().Debug(FReader->GetDebugInfo());
    Log().Debug(FWriter->GetDebugInfo());
}

void TConvertItem::ConfigDataReaderWithConvertRowsSelectOptions() {
    if (!HasDataToConvert() || !RowsSelectOptions || RowsSelectOptions->LoadRowsType.toLower() != u"part") return;
    const std::int64_t skip = RowsSelectOptions->SkipRows;
    CheckSkipRows(*FReader);
    FPartRows = std::make_unique<TPartRowDataReader>(FReader, skip + 1, RowsSelectOptions->LoadRows);
    FReader = FPartRows.get();
}

void TConvertItem::CheckSkipRows(const TDataReader& reader) const {
    const std::int64_t skip = RowsSelectOptions->SkipRows;
    const std::int64_t n = reader.GetRecordCount();
    if (n > 0 && n < skip + 1)
        throw Exception(QStringLiteral("Error: Skip rows (%1) >= Total rows (%2)").arg(skip).arg(n));
}

void TConvertItem::DoAfterDataReaderOpen() {
    // Before the open the count is the sample's (or 0 once the sample read closed); the
    // skip is checked again against the rows the open statement really has.
    if (FPartRows) CheckSkipRows(*FPartRows->Inner());
    FBadFile->SetReader(*FReader);
    const int readColumns = FReader->GetFieldCount();
    const int writeColumns = int(FWriter->GetFieldNames().size());
    if (readColumns > writeColumns)
        throw Exception(QStringLiteral("ReadColumnCount: %1 > WriteColumnCount: %2, SourceOptions.SelectedColumnCount: "
                                       "%3, SourceOptions.OriginColumnCount: %4. ")
                            .arg(readColumns)
                            .arg(writeColumns)
                            .arg(SourceOptions->GetSelectedCount())
                            .arg(SourceOptions->GetColumnCount()));
}

std::int64_t TConvertItem::ErrorsToAllow() const { return MiscOptions ? MiscOptions->ErrorsToAllow : 50; }

bool TConvertItem::HasDataToConvert() const { return !DestOptions || DestOptions->IsItemToConvert(); }
