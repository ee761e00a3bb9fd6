/*
 * Base behaviour of a source. It creates a reader and a table structure on first use, reads the
 * item's column names and a few sample rows, and turns the saved column choice into the positions
 * that are read. The choice is held as 0-based positions and, where SelectionByName is true, as
 * names looked up again in the current column list. PrepareConvert fixes the order of steps:
 * sample the item, re-resolve or drop a stale choice, default to all columns, build the structure,
 * then configure the reader. GetDataReader then hands out the reader itself, or an adapter that
 * picks out the chosen columns.
 */
#include "session/USourceOptions.h"

#include "base/UDBConvertGlobalStore.h"
#include "base/ULog.h"
#include "engine/UPartColumnDataReader.h"
#include "engine/UTableStruct.h"
#include "engine/UUniDBReader.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"

#include <algorithm>

namespace {
bool IsIdentity(const QList<int>& positions, int count) {
    // True only for 0, 1, …, count-1 in that order: {0,2,1} with count 3 is a reordering, not the
    // identity.
    if (positions.size() != count) return false;
    for (int i = 0; i < count; ++i)
        if (positions[i] != i) return false;
    return true;
}
}  // namespace

// GetDataReader uses the adapter only for a choice that is not the whole item in order.
TSourceOptions::TSourceOptions() : FAdapter(std::make_unique<TPartColumnDataReaderAdapter>()) {}

TSourceOptions::~TSourceOptions() = default;

void TSourceOptions::AfterLoad() { ReadSample(); }

QString TSourceOptions::Describe() const {
    return TDataConvertModel::Describe() + QStringLiteral("\r\nSource:") + DescribeSource();
}

std::unique_ptr<TTableStruct> TSourceOptions::CreateStruct() const { return std::make_unique<TTableStruct>(); }

TUniDBReader& TSourceOptions::Reader() {
    // Created on first use by CreateReader and kept for every later call.
    if (!FReader) FReader = CreateReader();
    return *FReader;
}

TTableStruct& TSourceOptions::GetStruct() {
    if (!FStruct) FStruct = CreateStruct();
    return *FStruct;
}

void TSourceOptions::ReplaceStruct(std::unique_ptr<TTableStruct> structure) { FStruct = std::move(structure); }

void TSourceOptions::SetItemNames(const QString& itemName, const QString& suggestedDestName) {
    FItemName = itemName;
    FSuggestedDestName = suggestedDestName;
}

void TSourceOptions::ReadSample() {
    // Cleared first, so a skipped read leaves no sample from an earlier item.
    FAllColumnNames.clear();
    FSampleRows.clear();
    if (FStruct) FStruct->ResetStruct();
    // Session files can be read and rewritten where no source database is reachable; the
    // sample then stays empty, and a conversion (PrepareConvert) reports the missing side.
    if (!TDBConvertGlobalStore::SourceFactory || !HasItem()) return;
    TUniDBReader& reader = Reader();
    reader.Close();
    ConfigureReaderForSample(reader);
    reader.OpenFirst(kSampleRowCount);
    const std::int64_t recordCount = reader.GetRecordCount();
    const int fieldCount = reader.GetFieldCount();
    for (int c = 0; c < fieldCount; ++c) FAllColumnNames << reader.GetFieldName(c);
    // Reads at most the smaller of the record count and kSampleRowCount rows. The current row is
    // read before any Next call, and Next is called only before the second and later rows. The
    // loop stops early once HasNext is false.
    const std::int64_t rows = std::min<std::int64_t>(recordCount, kSampleRowCount);
    for (std::int64_t r = 0; r < rows && reader.HasNext(); ++r) {
        if (r > 0) reader.Next();
        if (!reader.HasNext()) break;
        QStringList row;
        row.reserve(fieldCount);
        for (int c = 0; c < fieldCount; ++c) row << reader.GetValue(c);
        FSampleRows << row;
    }
    reader.Close();
}

void TSourceOptions::PrepareConvert() {
    if (!TDBConvertGlobalStore::SourceFactory)
        throw Exception(QStringLiteral("There is no source database connection to read ") + DescribeSource() +
                        QStringLiteral(" from."));
    BeforePrepare();
    // Re-reads the sample, so the checks below see the item's current columns.
    AfterLoad();
    DropStaleSelection();
    // An empty choice means all columns, with names and positions filled from the current list.
    if (FColumns.Positions.isEmpty()) SelectAllColumns();
    BuildStruct();
    ConfigureReader(Reader());
}

QList<int> TSourceOptions::ResolvedPositions() const {
    // Each name is looked up in the current column list, so positions follow the columns: names B,
    // A over columns A, B, C give 1, 0.
    if (!SelectionByName() || FColumns.Names.isEmpty()) return FColumns.Positions;
    QList<int> positions;
    positions.reserve(FColumns.Names.size());
    for (const QString& name : FColumns.Names) {
        const int position = IndexOfColumn(name);
        // Converting without it would shift every later value into the wrong destination
        // column, or write an empty column in its place.
        if (position < 0)
            throw Exception(QStringLiteral("The source column \"%1\" chosen for this session is no longer in the "
                                           "source (%2); the column selection must be chosen again.")
                                .arg(name, DescribeSource()));
        positions << position;
    }
    return positions;
}

void TSourceOptions::DropStaleSelection() {
    // Without columns the item could not be read; reading its structure reports why.
    if (FAllColumnNames.isEmpty()) return;
    if (SelectionByName() && !FColumns.Names.isEmpty()) {
        // Columns kept by name follow their columns wherever the table now has them.
        FColumns.Positions = ResolvedPositions();
        return;
    }
    // Any position outside 0..count-1 makes the whole choice stale. With four columns, a saved
    // position 5 clears the choice, and PrepareConvert then selects all columns.
    const int count = GetColumnCount();
    const bool stale = std::any_of(FColumns.Positions.cbegin(), FColumns.Positions.cend(),
                                   [count](int position) { return position < 0 || position >= count; });
    if (stale) {
        TLog::GetLogger().Info(QStringLiteral("The saved column positions do not fit ") + DescribeSource() +
                               QStringLiteral(" any more; all its columns are converted."));
        ClearSelection();
    }
}

TDataReader* TSourceOptions::GetDataReader() {
    TUniDBReader& reader = Reader();
    // With names, "whole" means the chosen names are exactly all column names in order; otherwise
    // the positions must be the identity. For example, names A, B, C over columns A, B, C return
    // the reader itself, while C, A go through the adapter with indexes "2" and "0".
    const bool whole =
        SelectionByName() && !FColumns.Names.isEmpty()
            ? FColumns.Names.join(u'\n').trimmed() == FAllColumnNames.join(u'\n').trimmed()
            : IsIdentity(FColumns.Positions, GetColumnCount());
    if (whole) return &reader;
    // Re-resolved here, so the adapter gets each column's current place.
    FColumns.Positions = ResolvedPositions();
    QStringList indexes;
    for (int position : FColumns.Positions) indexes << QString::number(position);
    return FAdapter->GetReader(&reader, indexes);
}

void TSourceOptions::BuildStruct() {
    auto structure = CreateStruct();
    structure->AllFieldNames = FAllColumnNames;
    structure->SetFieldNames(GetSelectedNames());
    FStruct = std::move(structure);
}

QStringList TSourceOptions::GetSelectedNames() const {
    QStringList names;
    // A position outside FAllColumnNames yields an empty name.
    for (int position : FColumns.Positions) names << FAllColumnNames.value(position);
    return names;
}

// Gives -1 for an absent name, and names compare case-sensitively.
int TSourceOptions::IndexOfColumn(const QString& name) const { return int(FAllColumnNames.indexOf(name)); }

QStringList TSourceOptions::GetStructFieldTypes() const {
    return FStruct ? FStruct->FieldTypesText().Lines() : QStringList();
}

void TSourceOptions::SelectAllColumns() {
    FColumns.Positions.clear();
    for (int i = 0; i < GetColumnCount(); ++i) FColumns.Positions << i;
    FColumns.Names = FAllColumnNames;
    FColumns.NamesFromUnloadFields = false;
}

void TSourceOptions::ClearSelection() {
    FColumns.Positions.clear();
    FColumns.Names.clear();
    FColumns.NamesFromUnloadFields = false;
}

void TSourceOptions::AddSelectedColumn(int position, const QString& name) {
    FColumns.Positions << position;
    FColumns.Names << name;
}

void TSourceOptions::ReselectColumns(const QStringList& names) {
    // Keeps, in the order of names, only columns that are already selected, each at its old
    // position. With A at 0 and C at 2 selected, the names C, B, A give C at 2 and A at 0, and B
    // is dropped.
    const QList<int> positions = FColumns.Positions;
    const QStringList selected = GetSelectedNames();
    const bool unloadFields = FColumns.NamesFromUnloadFields;
    ClearSelection();
    // ClearSelection resets this flag; it is put back so that the reselection keeps the names'
    // origin.
    FColumns.NamesFromUnloadFields = unloadFields;
    for (const QString& name : names) {
        const qsizetype i = selected.indexOf(name);
        if (i >= 0) AddSelectedColumn(positions[i], name);
    }
    BuildStruct();
    ConfigureReader(Reader());
}

void TSourceOptions::LoadColumns(const TIniFile& ini, const QString& section, bool tableSource) {
    FColumns = TSourceColumnsSettings::Load(ini, section, tableSource);
}

// Goes through TSourceColumnsSettings::operator==, which ignores NamesFromUnloadFields.
bool TSourceOptions::ColumnsEqual(const TSourceOptions& other) const { return FColumns == other.FColumns; }
