/*
 * Turns a session's current options into a ready reader and writer for one item. Prepare prepares
 * source and destination, builds or reuses the writer, narrows the source columns, and wraps the
 * reader when only part of the rows is wanted. DoAfterDataReaderOpen then checks the skip against
 * the real row count, names the rejected-rows file and compares column counts. The option pointers
 * are set from outside and may be null; each accessor falls back to a default then.
 */
#include "session/UConvertItem.h"

#include "base/ULog.h"
#include "engine/UBadFileCreator.h"
#include "engine/UDBReader.h"
#include "engine/UDataReader.h"
#include "engine/UDataWriter.h"
#include "engine/UPartRowDataReader.h"
#include "engine/UTableStruct.h"
#include "platform/UException.h"
#include "platform/UUserFolders.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDestOptions.h"
#include "session/USourceOptions.h"

namespace {
TLogger& Log() { return TLog::GetLogger(); }
}  // namespace

// The rejected-rows file exists from construction, so BadFileCreator has an object to return.
TConvertItem::TConvertItem() : FBadFile(std::make_unique<TBadFileCreator>()) {}

TConvertItem::~TConvertItem() = default;

// Without destination options the item counts as standalone: not shared, and neither first nor
// last of a group.
bool TConvertItem::IsSharedWriter() const { return DestOptions && DestOptions->MultiItem; }
bool TConvertItem::IsFirstOfGroup() const { return DestOptions && DestOptions->FirstItem; }
bool TConvertItem::IsLastOfGroup() const { return DestOptions && DestOptions->LastItem; }

void TConvertItem::Prepare() {
    if (!SourceOptions || !DestOptions) throw Exception(QStringLiteral("The conversion item has no options."));
    Log().Debug(QStringLiteral("SourceOptions.PrepareConvert"));
    TLog::GetLogger(QStringLiteral("cmdline")).Debug(QStringLiteral("SourceOptions.PrepareConvert"));
    SourceOptions->PrepareConvert();
    Log().Debug(QStringLiteral("SourceOptions.DataReader"));
    // Drops a previous item's part-rows wrapper; ConfigDataReaderWithConvertRowsSelectOptions
    // builds a new one if this item asks for part of the rows.
    FPartRows.reset();
    FReader = SourceOptions->GetDataReader();
    const QStringList sourceColumns = SourceOptions->GetStruct().FieldNames;
    // A shared writer is prepared only by the first item of its group, or when there is no writer
    // yet; later items reuse it and only check that their source fits.
    if (!IsSharedWriter() || IsFirstOfGroup() || !FWriter) {
        Log().Debug(QStringLiteral("DestOptions.PrepareConvert"));
        DestOptions->PrepareConvert(sourceColumns);
        Log().Debug(QStringLiteral("DestOptions.DataWriter"));
        FWriter = DestOptions->GetDataWriter();
        if (!FWriter) throw Exception(QStringLiteral("The destination has no writer."));
    } else {
        DestOptions->CheckSharedSource(sourceColumns);
    }
    // When the destination wants only some source columns, the source is reselected and its reader
    // taken again, before any row selection wraps it.
    if (const QStringList wanted = DestOptions->SourceColumnsWanted(); !wanted.isEmpty()) {
        SourceOptions->ReselectColumns(wanted);
        FReader = SourceOptions->GetDataReader();
    }
    Log().Debug(QStringLiteral("ConfigDataReaderWithConvertRowsSelectOptions"));
    ConfigDataReaderWithConvertRowsSelectOptions();
    if (FWriter->NeedInitBySourceTableStruct()) {
        Log().Debug(QStringLiteral("FDataWriter.InitBySourceTableStruct"));
        FWriter->InitBySourceTableStruct(SourceOptions->GetStruct());
    }
    const bool toTable = ConvertTypeOptions && ConvertTypeOptions->DestType == u"Table";
    // The source sample is read for multi-item runs or table destinations, and only when the
    // writer asks for it.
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
    // Only when the item has data and the rows type is "part" in lower case after toLower;
    // otherwise the reader stays as it is.
    if (!HasDataToConvert() || !RowsSelectOptions || RowsSelectOptions->LoadRowsType.toLower() != u"part") return;
    const std::int64_t skip = RowsSelectOptions->SkipRows;
    CheckSkipRows(FReader->GetRecordCount());
    // The wrapper gets skip + 1, the first row kept counted from 1: SkipRows 10 and LoadRows 5
    // give 11 and 5.
    FPartRows = std::make_unique<TPartRowDataReader>(FReader, skip + 1, RowsSelectOptions->LoadRows);
    // From here FReader points at the wrapper, which lives as long as FPartRows.
    FReader = FPartRows.get();
}

void TConvertItem::CheckSkipRows(std::int64_t recordCount) const {
    const std::int64_t skip = RowsSelectOptions ? RowsSelectOptions->SkipRows : 0;
    // A count of 0 or less passes, as it is not known yet. With SkipRows 10, a 10-row source fails
    // (10 < 11) and an 11-row source passes.
    if (recordCount > 0 && recordCount < skip + 1)
        throw Exception(QStringLiteral("Error: Skip rows (%1) >= Total rows (%2)").arg(skip).arg(recordCount));
}

void TConvertItem::DoAfterDataReaderOpen() {
    // A database reader counts its rows when it opens, after the rows were selected.
    if (FPartRows) CheckSkipRows(FPartRows->Inner()->GetRecordCount());
    // The rejected-rows file gets the reader now that it is open.
    FBadFile->SetReader(*FReader);
    // Items that name no destination table keep whatever file name the creator already had.
    if (const QString name = BadFileBaseName(); !name.isEmpty())
        FBadFile->SetFileName(TUserFolders::DocumentsDataFolder() + TDBReader::SafeFileName(name) +
                              QStringLiteral("_bad.csv"));
    const int readColumns = FReader->GetFieldCount();
    const int writeColumns = int(FWriter->GetFieldNames().size());
    // More columns read than the writer has fields is an error; fewer is allowed.
    if (readColumns > writeColumns)
        throw Exception(QStringLiteral("ReadColumnCount: %1 > WriteColumnCount: %2, SourceOptions.SelectedColumnCount: "
                                       "%3, SourceOptions.OriginColumnCount: %4. ")
                            .arg(readColumns)
                            .arg(writeColumns)
                            .arg(SourceOptions->GetSelectedCount())
                            .arg(SourceOptions->GetColumnCount()));
}

QString TConvertItem::BadFileBaseName() const {
    // Named after the destination, schema and table, so that every query session has a file
    // of its own and same-named tables of different schemas do not share one; a run replaces
    // or removes only its own earlier file. Items that fill one table together each add their
    // source table, as a later one would otherwise remove the rows an earlier one rejected.
    if (!DestOptions) return {};
    const QString table = DestOptions->GetItemDestName();
    if (table.isEmpty()) return {};
    const QString schema = DestOptions->GetItemDestSchema();
    // Schema "Sales" and table "Orders" give "Sales.Orders"; a shared writer with source table
    // "Jan" makes it "Sales.Orders.Jan".
    QString name = schema.isEmpty() ? table : schema + u'.' + table;
    if (IsSharedWriter() && SourceOptions) {
        const QString source = SourceOptions->GetStruct().TableName.trimmed();
        if (!source.isEmpty()) name += u'.' + source;
    }
    // Lower-cased, so names that differ only in case share one file: "sales.orders.jan".
    return name.toLower();
}

// 50 when the item has no misc options, the same as the load default.
std::int64_t TConvertItem::ErrorsToAllow() const { return MiscOptions ? MiscOptions->ErrorsToAllow : 50; }

// Without destination options the item counts as having data; otherwise the destination decides.
bool TConvertItem::HasDataToConvert() const { return !DestOptions || DestOptions->IsItemToConvert(); }
