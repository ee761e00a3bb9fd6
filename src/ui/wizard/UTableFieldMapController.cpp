/*
 * Drives the field-map grid between a source's columns and a one-table destination's fields.
 * InitUI builds the view with the format list and the NULLIF visibility, and hooks target edits
 * and the switching on of mapping. SourceChanged and DestChanged refill the rows and targets, then
 * map automatically. SaveToOptions writes the included rows as selected source columns and
 * destination fields, and LoadFromOptions rebuilds the rows from them in the same order. Validate
 * checks that an Update or Upsert key is mapped, and map text is translated to and from those same
 * options.
 */
#include "ui/wizard/UTableFieldMapController.h"

#include "base/UConvertGlobalStore.h"
#include "engine/UDateFormatMatcher.h"
#include "engine/UTableStruct.h"
#include "session/UColumnMatcher.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UDestOptions.h"
#include "session/UFieldsMapStringTranslator.h"
#include "session/USourceOptions.h"
#include "session/UTableDestOptions.h"
#include "ui/wizard/UFieldMapGridModel.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UTableFieldMapView.h"
#include "ui/wizard/UWizardObjectFactory.h"

namespace {
const TWizardClassRegistration<TTableFieldMapController> kTTableFieldMapControllerRegistration("TTableFieldMapController");

// The default NULLIF text given to every new or remapped row.
const QString kNull = QStringLiteral("NULL");

// The NULLIF column is offered only when a session object factory exists and uses it.
bool OffersNullIf() {
    const TConvertSessionObjectFactory* factory = TConvertGlobalStore::SessionObjectFactory;
    return factory && factory->UsesNullIf();
}
}  // namespace

// Null while InitUI has set no view.
TFieldMapView* TTableFieldMapController::FieldMapView() const { return static_cast<TFieldMapView*>(View()); }

void TTableFieldMapController::InitUI() {
    auto& package = PackageAs<TFieldMapUIPackage>(QStringLiteral("TFieldMapUIPackage"));
    // An unbound package leaves no view, and every method below that needs the view then returns
    // early.
    if (!package.IsBound()) return;
    auto view = std::make_unique<TTableFieldMapView>(package);
    view->SetNullIfVisible(OffersNullIf());
    view->SetFormatList(FormatList());
    TFieldMapView* raw = view.get();
    // Editing a target proposes a date format for that row; clearing the target clears the format.
    raw->Model().OnTargetEdited = [this, raw](int row) {
        const QString target = raw->GetTarget(row);
        raw->Model().SetFormat(row, target.isEmpty() ? QString() : ProposeFormat(target, row));
    };
    // A session loaded with mapping off leaves the grid empty; turned on, it starts mapped.
    raw->OnMappingTurnedOn = [this, raw] {
        // Only an empty grid is filled, so rows that are already mapped are kept.
        if (raw->RowCount() == 0) DestChanged();
    };
    SetView(std::move(view));
}

QStringList TTableFieldMapController::FormatList() const {
    TDestOptions* dest = DestOptions();
    if (!dest) return {};
    TDateFormatMatcher& matcher = dest->DateFormatMatcher();
    TDateFormatParser* parser = matcher.GetParser();
    // A disabled matcher, or one without a parser, offers no formats.
    if (!matcher.IsEnabled() || !parser) return {};
    return parser->FormatChoices();
}

QStringList TTableFieldMapController::TargetFieldNames() const {
    auto* table = dynamic_cast<TTableDestOptions*>(DestOptions());
    // Targets come only from a table destination; other destination types give an empty list.
    return table ? table->Struct().AllFieldNames : QStringList();
}

QString TTableFieldMapController::ProposeFormat(const QString& target, int row) const {
    TDestOptions* dest = DestOptions();
    TSourceOptions* source = SourceOptions();
    if (!dest || !source) return {};
    // The matcher looks at the source's sample rows for the column at that row position. Missing
    // options give an empty format.
    return dest->DateFormatMatcher().MatchColumn(target, row, source->SampleRows());
}

void TTableFieldMapController::FillSourceColumns() {
    TFieldMapView* view = FieldMapView();
    TSourceOptions* source = SourceOptions();
    if (!view || !source) return;
    QList<TFieldMapGridModel::TRow> rows;
    // One row per source column, in source order, each with the default NULLIF.
    rows.reserve(source->AllColumnNames().size());
    for (const QString& name : source->AllColumnNames()) {
        TFieldMapGridModel::TRow row;
        row.Source = name;
        row.NullIf = kNull;
        rows << row;
    }
    // Replaces every row, so any earlier mapping is dropped.
    view->Model().SetRows(std::move(rows));
}

void TTableFieldMapController::FillTargetFields() {
    TFieldMapView* view = FieldMapView();
    if (!view) return;
    view->SetTargetList(TargetFieldNames());
    view->SetFormatList(FormatList());
}

void TTableFieldMapController::SourceChanged() {
    FillSourceColumns();
    MapAutomatically();
}

void TTableFieldMapController::DestChanged() {
    // The rows are rebuilt before the target list and then remapped, so no row keeps a target from
    // the previous destination.
    FillSourceColumns();
    FillTargetFields();
    MapAutomatically();
}

void TTableFieldMapController::MapAutomatically() {
    TFieldMapView* view = FieldMapView();
    TSourceOptions* source = SourceOptions();
    if (!view || !source) return;
    TFieldMapGridModel& model = view->Model();
    const int rowCount = view->RowCount();
    const int targetCount = int(model.TargetList().size());
    // Skips when there is nothing to map or when the rows outnumber the source's columns. For
    // example, 5 rows against a source reporting 4 columns leave the grid untouched.
    if (targetCount == 0 || rowCount == 0 || source->GetColumnCount() < rowCount) return;
    // The rows are mapped on a copy and put back at once: one grid reset for any width. A run
    // without a stored map pairs its columns by the same rule.
    QList<TFieldMapGridModel::TRow> rows = model.Rows();
    QStringList sources;
    for (const TFieldMapGridModel::TRow& row : rows) sources << row.Source;
    // Targets[r] holds the target index for source r. value(r, -1) marks a source left unmatched,
    // including when the match list is shorter than the rows.
    const TColumnMatcher::TMatch match = TColumnMatcher::Match(sources, model.TargetList());
    for (int r = 0; r < rowCount; ++r) {
        TFieldMapGridModel::TRow& row = rows[r];
        row.Target = match.Targets.value(r, -1);
        // Format and NULLIF are reset on every row, so nothing from an earlier mapping survives a
        // remap.
        row.Format.clear();
        row.NullIf = kNull;
        // Only matched rows get a proposed format, taken from the chosen target's name and the
        // row's sample data.
        if (row.Target >= 0) row.Format = ProposeFormat(model.TargetList().at(row.Target), r);
    }
    model.SetRows(std::move(rows));
}

void TTableFieldMapController::SaveToOptions() {
    TFieldMapView* view = FieldMapView();
    TSourceOptions* source = SourceOptions();
    TDestOptions* dest = DestOptions();
    if (!view || !source || !dest) return;
    // Without the box mapping is always on, and the stored flag is left as it is.
    if (view->MapColumnsBox()) source->SetMapColumns(view->IsMapping());
    // With mapping off, the stored selection and fields are left untouched.
    if (!view->IsMapping()) return;
    // Selection and fields are rebuilt from scratch in row order, so the k-th selected column
    // pairs with the k-th field, which is the order LoadFromOptions reads back.
    source->ClearSelection();
    dest->ClearFields();
    const TFieldMapGridModel& model = view->Model();
    for (int r = 0; r < view->RowCount(); ++r) {
        const TFieldMapGridModel::TRow& row = model.Row(r);
        // Excluded rows add neither a column nor a field.
        if (!row.Include) continue;
        source->AddSelectedColumn(r, row.Source);
        dest->AddField({view->GetTarget(r), row.Format, row.NullIf, view->GetKeyFlag(r)});
    }
}

void TTableFieldMapController::LoadFromOptions() {
    TFieldMapView* view = FieldMapView();
    TSourceOptions* source = SourceOptions();
    TDestOptions* dest = DestOptions();
    if (!view || !source || !dest) return;
    if (view->MapColumnsBox()) {
        view->SetMapping(source->MapColumns());
        // With the box present and mapping off, the grid is left as it is.
        if (!source->MapColumns()) return;
    }
    // Rows and targets are rebuilt first, and the stored values are then laid over them by
    // position.
    FillSourceColumns();
    FillTargetFields();
    TFieldMapGridModel& model = view->Model();
    QList<TFieldMapGridModel::TRow> rows = model.Rows();
    // No stored selection means every row is included.
    const bool hasSelection = source->GetSelectedCount() > 0;
    const int fieldCount = dest->GetFieldCount();
    // k counts included rows and indexes the stored fields. For example, with columns 0 and 2 of
    // three selected, row 0 takes field 0, row 1 is excluded and row 2 takes field 1.
    int k = 0;
    for (int r = 0; r < rows.size(); ++r) {
        TFieldMapGridModel::TRow& row = rows[r];
        if (hasSelection && !source->IsColumnSelected(r)) {
            row.Include = false;
            row.Target = -1;
            continue;
        }
        row.Include = true;
        // Included rows beyond the stored fields keep the defaults from FillSourceColumns.
        if (k < fieldCount) {
            row.Target = model.TargetIndexOf(dest->GetFieldName(k));
            row.Format = dest->GetFieldFormat(k);
            row.NullIf = dest->GetFieldNullIf(k);
            row.KeyFlag = dest->IsFieldFlagged(k);
        }
        ++k;
    }
    model.SetRows(std::move(rows));
}

bool TTableFieldMapController::Validate() {
    TFieldMapView* view = FieldMapView();
    auto* table = dynamic_cast<TTableDestOptions*>(DestOptions());
    // Without a view, without a table destination or with mapping off, there is nothing to check.
    if (!view || !table || !view->IsMapping()) return true;
    // The key matters only where rows are matched on it; a key left over from an earlier
    // choice of "Update" does not hold an "Append" back.
    const QString loadType = table->GetLoadType();
    // Any other load type passes without a key check.
    if (loadType != QLatin1String("Update") && loadType != QLatin1String("Upsert")) return true;
    const QString key = table->GetUpdateKey();
    // An empty key is not checked.
    if (key.isEmpty()) return true;
    for (int r = 0; r < view->RowCount(); ++r)
        if (view->Model().Row(r).Include && view->GetTarget(r) == key) return true;
    view->FocusRow(-1);
    view->ShowMessage(QStringLiteral("Please check Update Key: ") + key);
    return false;
}

QString TTableFieldMapController::GetMapText() {
    // The grid is stored first, so the text reflects what the grid shows rather than older
    // options.
    SaveToOptions();
    TFieldsMapStringTranslator translator;
    translator.SetOptions(SourceOptions(), DestOptions());
    return translator.BuildMapText();
}

void TTableFieldMapController::SetMapText(const QString& text) {
    TFieldsMapStringTranslator translator;
    translator.SetOptions(SourceOptions(), DestOptions());
    // The text goes into the options first, and the grid is then reloaded from them.
    translator.ApplyMapText(text);
    // Reloading under the suspension keeps the refilled grid from raising change events.
    TControlEventsSuspension suspension(View());
    LoadFromOptions();
}
