/*
 * Drives the two-column item grid of a set page. Fill lists the names all ticked, and Load ticks
 * exactly the chosen names. Save and Names read the grid back in row order, and the two buttons
 * tick or untick every row. Each bulk change runs inside a TBulkUpdate, which holds back the
 * grid's signals and repaints until it goes out of scope. CheckInput rejects an empty selection
 * with a message.
 */
#include "ui/wizard/USourceItemsView.h"

#include "ui/wizard/USourceItemsUIPackage.h"
#include "ui/wizard/USourceMessages.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSet>
#include <QTableWidget>

namespace {
// Signals and repaints wait until a whole list is in: a schema may hold thousands of tables.
class TBulkUpdate {
public:
    // blockSignals returns the earlier blocking state, which is kept so the destructor can restore
    // it. A nested TBulkUpdate therefore leaves signals blocked until the outer one ends.
    explicit TBulkUpdate(QTableWidget& grid)
        : FGrid(grid), FUpdates(grid.updatesEnabled()), FSignals(grid.blockSignals(true)) {
        FGrid.setUpdatesEnabled(false);
    }
    // Restores both settings even when the guarded loop exits by an exception.
    ~TBulkUpdate() {
        FGrid.blockSignals(FSignals);
        FGrid.setUpdatesEnabled(FUpdates);
    }
    TBulkUpdate(const TBulkUpdate&) = delete;
    TBulkUpdate& operator=(const TBulkUpdate&) = delete;

private:
    QTableWidget& FGrid;
    bool FUpdates;
    bool FSignals;
};
}  // namespace

// Expects ItemGrid to be bound already; the controller creates this view only in that case.
TSourceItemsView::TSourceItemsView(TSourceItemsUIPackage& package) : FPackage(package) {
    QTableWidget& grid = *FPackage.ItemGrid;
    grid.setColumnCount(2);
    grid.setHorizontalHeaderLabels({QStringLiteral("Include"), QStringLiteral("Table")});
    grid.setSortingEnabled(false);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.verticalHeader()->hide();
    // A fixed width: sizing to contents would measure every row of a long list.
    grid.setColumnWidth(Include, grid.fontMetrics().horizontalAdvance(QStringLiteral("Include")) + 24);
    grid.horizontalHeader()->setStretchLastSection(true);
    RegisterClicked(FPackage.SelectAll, [this] { TickAll(true); });
    RegisterClicked(FPackage.SelectNone, [this] { TickAll(false); });
}

void TSourceItemsView::Fill(const QStringList& names) {
    QTableWidget& grid = *FPackage.ItemGrid;
    TBulkUpdate bulk(grid);
    // Dropping to zero rows first discards every old item, so no old check state carries over into
    // the new list.
    grid.setRowCount(0);
    grid.setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        auto* include = new QTableWidgetItem;
        include->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        include->setCheckState(Qt::Checked);
        grid.setItem(row, Include, include);
        auto* name = new QTableWidgetItem(names[row]);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid.setItem(row, Name, name);
    }
}

// Names that are not in the grid are ignored. For example, chosen {"A"} over rows A and B leaves A
// ticked and B unticked.
void TSourceItemsView::Load(const QStringList& chosen) {
    QTableWidget& grid = *FPackage.ItemGrid;
    const QSet<QString> wanted(chosen.cbegin(), chosen.cend());
    TBulkUpdate bulk(grid);
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.item(row, Include)->setCheckState(wanted.contains(grid.item(row, Name)->text()) ? Qt::Checked
                                                                                              : Qt::Unchecked);
}

QStringList TSourceItemsView::Save() const {
    const QTableWidget& grid = *FPackage.ItemGrid;
    QStringList names;
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.item(row, Include)->checkState() == Qt::Checked) names << grid.item(row, Name)->text();
    return names;
}

QStringList TSourceItemsView::Names() const {
    const QTableWidget& grid = *FPackage.ItemGrid;
    QStringList names;
    names.reserve(grid.rowCount());
    for (int row = 0; row < grid.rowCount(); ++row) names << grid.item(row, Name)->text();
    return names;
}

void TSourceItemsView::TickAll(bool ticked) {
    QTableWidget& grid = *FPackage.ItemGrid;
    TBulkUpdate bulk(grid);
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.item(row, Include)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// On an empty selection, the grid gets the focus before the message shows.
bool TSourceItemsView::CheckInput() {
    if (!Save().isEmpty()) return true;
    TSourceMessages::FailCheck(*FPackage.ItemGrid, QStringLiteral("Please select items."));
    return false;
}
