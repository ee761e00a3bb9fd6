/*
 * Binds a table view to a result model. Clicks on the column headers, row headers, cells and
 * corner button are fed into a TDBGridSelectOptions, which turns the latest choice into clipboard
 * text. A model reset clears the choice, so nothing chosen in an old result is copied from a new
 * one.
 */
#include "ui/tools/UPanDBGrid.h"

#include "ui/tools/USqlResultModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>

TPanDBGrid::TPanDBGrid(TSqlResultModel& model, QWidget* parent) : QTableView(parent), FModel(model) {
    setModel(&model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row numbers grow the header as they get longer.
    verticalHeader()->setMinimumWidth(30);
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int column) { FSelectOptions.SelectColumn(column); });
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) { FSelectOptions.SelectRow(row); });
    connect(this, &QTableView::pressed, this,
            [this](const QModelIndex& index) { FSelectOptions.SelectCell(index.column(), index.row()); });
    // The first QAbstractButton child found is taken as the corner button. If there is none, All
    // cannot be chosen by a click.
    if (auto* corner = findChild<QAbstractButton*>())
        connect(corner, &QAbstractButton::clicked, this, [this] { FSelectOptions.SelectAll(); });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { FSelectOptions.Reset(); });
}

QString TPanDBGrid::SelectionText() {
    // For a row or cell choice, the row that was clicked is copied, even if the current index has
    // moved since. Column and All get the current row.
    const int current = FSelectOptions.Mode() == TDBGridSelectOptions::TMode::Row ||
                                FSelectOptions.Mode() == TDBGridSelectOptions::TMode::Cell
                            ? FSelectOptions.SelectedRecord()
                            : currentIndex().row();
    return FSelectOptions.CopyText(FModel, current);
}

void TPanDBGrid::CopySelection() {
    const QString text = SelectionText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void TPanDBGrid::CapColumnWidths(int maxWidth) {
    // Columns are first sized to their contents, so narrow ones stay narrow and only wider ones
    // are cut back to maxWidth.
    resizeColumnsToContents();
    for (int c = 0; c < FModel.columnCount(); ++c)
        if (columnWidth(c) > maxWidth) setColumnWidth(c, maxWidth);
}
