/*
 * Gives the item map's shared grid row-wise reads and writes, and supplies TGridFillGuard, which
 * turns a grid's signals and painting off for one scope and restores the earlier settings when the
 * scope ends. Fill and SetAllTicked run under the guard, so listeners see none of their per-cell
 * changes; SetTicked and SetDestName on their own emit signals as usual.
 */
#include "ui/wizard/UItemMapGrid.h"

#include <QTableWidget>

namespace {
QTableWidgetItem* NewCell(const QString& text, Qt::ItemFlags flags) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(flags);
    return item;
}
}  // namespace

TGridFillGuard::TGridFillGuard(QTableWidget& grid)
    : FGrid(grid), FSignalsBlocked(grid.blockSignals(true)), FUpdates(grid.updatesEnabled()) {
    FGrid.setUpdatesEnabled(false);
}

TGridFillGuard::~TGridFillGuard() {
    FGrid.blockSignals(FSignalsBlocked);
    FGrid.setUpdatesEnabled(FUpdates);
}

void TItemMapGrid::Fill(const QStringList& sourceNames) {
    TGridFillGuard guard(FGrid);
    // clearContents keeps the header labels that clear() would remove.
    FGrid.clearContents();
    FGrid.setColumnCount(kColumnCount);
    FGrid.setRowCount(int(sourceNames.size()));
    const Qt::ItemFlags readOnly = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    for (int row = 0; row < sourceNames.size(); ++row) {
        // The tick is checkable but not editable as text, and each row starts ticked.
        QTableWidgetItem* include = NewCell(QString(), readOnly | Qt::ItemIsUserCheckable);
        include->setCheckState(Qt::Checked);
        FGrid.setItem(row, kInclude, include);
        FGrid.setItem(row, kSource, NewCell(sourceNames[row], readOnly));
        // The destination cell is the only editable one in a row.
        FGrid.setItem(row, kDest, NewCell(QString(), readOnly | Qt::ItemIsEditable));
        FGrid.setItem(row, kFields, NewCell(QString(), readOnly));
    }
}

int TItemMapGrid::RowCount() const { return FGrid.rowCount(); }

QString TItemMapGrid::SourceName(int row) const {
    const QTableWidgetItem* item = FGrid.item(row, kSource);
    // A missing cell, such as a row past the end, reads as an empty name.
    return item ? item->text() : QString();
}

QString TItemMapGrid::DestName(int row) const {
    const QTableWidgetItem* item = FGrid.item(row, kDest);
    return item ? item->text() : QString();
}

void TItemMapGrid::SetDestName(int row, const QString& name) {
    QTableWidgetItem* item = FGrid.item(row, kDest);
    // A missing destination cell is created with the same flags Fill gives it.
    if (!item) {
        item = NewCell(QString(), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        FGrid.setItem(row, kDest, item);
    }
    item->setText(name);
}

bool TItemMapGrid::IsTicked(int row) const {
    const QTableWidgetItem* item = FGrid.item(row, kInclude);
    return item && item->checkState() == Qt::Checked;
}

void TItemMapGrid::SetTicked(int row, bool ticked) {
    // A row without a tick cell is left unchanged.
    if (QTableWidgetItem* item = FGrid.item(row, kInclude)) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TItemMapGrid::SetAllTicked(bool ticked) {
    // Under the guard, ticking every row emits no change signal per row.
    TGridFillGuard guard(FGrid);
    for (int row = 0; row < RowCount(); ++row) SetTicked(row, ticked);
}

void TItemMapGrid::FocusRow(int row, int column) {
    FGrid.setFocus();
    FGrid.setCurrentCell(row, column);
}
