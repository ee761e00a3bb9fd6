/*
 * Fills the summary page's preview grid from the session's source and destination options. InitUI
 * looks up the grid through its package; without one, every handler returns at once. FillRows
 * rebuilds the columns and sample rows and reapplies the header texts that FillHeaders last worked
 * out, so a source change shows the stored names; FillHeaders recomputes those names from the
 * source's column selection and the destination's field names, and HideUnselected then shrinks
 * every unselected column to width 0.
 */
#include "ui/wizard/UGridPreviewController.h"

#include "session/UDestOptions.h"
#include "session/USourceOptions.h"
#include "ui/wizard/UGridPreviewUIPackage.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/USourceDataGridMapper.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

// Registers the controller with the wizard object factory under its class name.
static const TWizardClassRegistration<TGridPreviewController> kTGridPreviewControllerRegistration("TGridPreviewController");

namespace {
// Width of grid column 1 in the empty layout that FillRows starts from.
constexpr int kFirstColumnWidth = 64;
// Width of grid column 0, which holds the row numbers.
constexpr int kNumberColumnWidth = 20;

QTableWidgetItem* ReadOnlyCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Cells are enabled and selectable but not editable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
}  // namespace

void TGridPreviewController::InitUI() {
    FGrid = PackageAs<TGridPreviewUIPackage>(QStringLiteral("TGridPreviewUIPackage")).Grid();
    if (!FGrid) return;
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->setVisible(false);
    // Per-pixel scrolling makes the scroll bar's value a pixel offset, which FocusColumn sets
    // straight from a column's pixel position.
    FGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without a minimum of 0 the header would keep columns that HideUnselected sets to width 0
    // partly visible.
    FGrid->horizontalHeader()->setMinimumSectionSize(0);
}

void TGridPreviewController::LoadFromOptions() {
    if (!FGrid) return;
    FillHeaders();
    FillRows();
    HideUnselected();
}

void TGridPreviewController::SourceChanged() {
    if (!FGrid) return;
    FillRows();
}

void TGridPreviewController::FieldMapChanged() {
    if (!FGrid) return;
    FillHeaders();
    HideUnselected();
}

void TGridPreviewController::FillHeaders() {
    const TSourceOptions* source = SourceOptions();
    const TDestOptions* dest = DestOptions();
    if (!source || !dest) return;
    const int columns = source->GetColumnCount();
    const int fields = dest->GetFieldCount();
    // While one side has nothing to show, the grid keeps the names it has.
    if (fields != columns && (columns == 0 || fields == 0)) return;
    FHeaders.clear();
    // A selected source column shows the field it goes into; the others show none.
    for (int c = 0; c < columns; ++c) FHeaders << dest->FieldNames().value(source->SelectedIndexOf(c));
    ApplyHeaders();
}

void TGridPreviewController::ApplyHeaders() {
    // The header list can be longer than the grid's source columns; names beyond the last grid
    // column are dropped.
    for (int c = 0; c < FHeaders.size() && c + 1 < FGrid->columnCount(); ++c) {
        FGrid->setHorizontalHeaderItem(c + 1, new QTableWidgetItem(FHeaders[c]));
        // A blank name leaves the column width as it is.
        if (!FHeaders[c].isEmpty()) FitColumn(c + 1, FHeaders[c]);
    }
}

void TGridPreviewController::FitColumn(int column, const QString& text) {
    // The new width is worked out from the current width, the grid's font size and the text's
    // length in characters.
    FGrid->setColumnWidth(column, TSourceDataGridMapper::FittedWidth(FGrid->columnWidth(column),
                                                                     TSourceDataGridMapper::FontSize(*FGrid), text.size()));
}

void TGridPreviewController::FillRows() {
    // Signals and painting stay off until the function returns, the early return included.
    TGridFillGuard guard(*FGrid);
    // clear() also removes the header items, which is why the stored names are reapplied once the
    // columns exist.
    FGrid->clear();
    FGrid->setColumnCount(2);
    FGrid->setRowCount(1);
    FGrid->setColumnWidth(1, kFirstColumnWidth);
    const TSourceOptions* source = SourceOptions();
    // Without a source or its columns the grid stays at two columns and one empty row.
    if (!source || source->GetColumnCount() == 0) return;
    const int columns = source->GetColumnCount();
    FGrid->setColumnCount(columns + 1);
    FGrid->setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    ApplyHeaders();
    const TSampleRows& rows = source->SampleRows();
    for (int r = 0; r < rows.size(); ++r) {
        // With no sample rows, the single empty row set above is what remains.
        FGrid->setRowCount(r + 1);
        FGrid->setColumnWidth(0, kNumberColumnWidth);
        FGrid->setItem(r, 0, ReadOnlyCell(QString::number(r + 1)));
        for (int c = 0; c < columns; ++c) {
            const QString value = rows[r].value(c);
            FGrid->setItem(r, c + 1, ReadOnlyCell(value));
            FitColumn(c + 1, value);
        }
    }
}

void TGridPreviewController::HideUnselected() {
    const TSourceOptions* source = SourceOptions();
    if (!source) return;
    for (int c = 0; c < source->GetColumnCount(); ++c)
        if (!source->IsColumnSelected(c) && c + 1 < FGrid->columnCount()) FGrid->setColumnWidth(c + 1, 0);
}

void TGridPreviewController::FocusColumn(int column) {
    if (!FGrid || column < 0 || column >= FGrid->columnCount()) return;
    FGrid->clearSelection();
    FGrid->selectColumn(column);
    QHeaderView* header = FGrid->horizontalHeader();
    // The grid scrolls only when its columns are wider than the visible area, putting the column's
    // left edge at the left of the view.
    if (header->length() > FGrid->viewport()->width())
        FGrid->horizontalScrollBar()->setValue(header->sectionPosition(column));
}
