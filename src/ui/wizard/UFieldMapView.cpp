/*
 * Drives a column map grid taken from a UI package. It reuses the grid's model or makes one,
 * installs combo box editors for the target and format columns, sizes rows and columns, and wires
 * the select buttons and the map box. The grid and its buttons are shown or hidden by IsMapping.
 * CheckInput runs three checks in order, stops at the first failure and focuses the row at fault.
 * Subclasses supply how targets and key flags are read and written.
 */
#include "ui/wizard/UFieldMapView.h"

#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UComboBoxDelegate.h"
#include "ui/wizard/UFieldMapGridModel.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UMapFieldsDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QTableView>

TFieldMapView::TFieldMapView(TFieldMapUIPackage& package)
    : FMapColumns(package.MapColumnsBox()),
      FGrid(package.Grid()),
      FSelectAll(package.SelectAllButton()),
      FSelectNone(package.SelectNoneButton()) {
    // qobject_cast gives null when the grid has no model or another kind of model; in that case a
    // model with these captions is made, owned by the grid.
    FModel = qobject_cast<TFieldMapGridModel*>(FGrid->model());
    if (!FModel) {
        FModel = new TFieldMapGridModel({QStringLiteral("Include"), QStringLiteral("File Column"),
                                         QStringLiteral("Table Field"), QStringLiteral("Date/Number Format"),
                                         QStringLiteral("NULLIF")},
                                        FGrid);
        FGrid->setModel(FModel);
    }
    TFieldMapGridModel* model = FModel;
    // The delegates capture the model pointer and read its lists when called, so later
    // SetTargetList and SetFormatList calls reach them without new delegates.
    FTargetDelegate = new TComboBoxDelegate([model] { return model->TargetList(); }, false, FGrid);
    FFormatDelegate = new TComboBoxDelegate([model] { return model->FormatList(); }, true, FGrid);
    FGrid->setItemDelegateForColumn(TFieldMapGridModel::colTarget, FTargetDelegate);
    FGrid->setItemDelegateForColumn(TFieldMapGridModel::colFormat, FFormatDelegate);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Fixed row height: one line of the grid's font plus 8 pixels.
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 8);
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    UpdateColumnWidths();

    RegisterClicked(FSelectAll, [this] {
        FModel->SetAllIncluded(true);
        FireChange();
    });
    RegisterClicked(FSelectNone, [this] {
        FModel->SetAllIncluded(false);
        FireChange();
    });
    if (FMapColumns) {
        RegisterToggled(FMapColumns, [this] {
            UpdateMapVisibility();
            // OnMappingTurnedOn runs only when the box ends up ticked. It runs after the grid is
            // shown and before the change is reported.
            if (IsMapping() && OnMappingTurnedOn) OnMappingTurnedOn();
            FireChange();
        });
    }
    // Applies the box's starting state, so an unticked box starts with the grid hidden.
    UpdateMapVisibility();
}

TFieldMapView::~TFieldMapView() = default;

int TFieldMapView::RowCount() const { return FModel->rowCount(); }

bool TFieldMapView::IsMapping() const { return !FMapColumns || FMapColumns->isChecked(); }

void TFieldMapView::SetMapping(bool map) {
    if (FMapColumns) FMapColumns->setChecked(map);
    // Also called directly, because without a box there is no toggle to update the visibility.
    UpdateMapVisibility();
}

void TFieldMapView::UpdateMapVisibility() {
    const bool visible = IsMapping();
    FGrid->setVisible(visible);
    FSelectAll->setVisible(visible);
    FSelectNone->setVisible(visible);
}

void TFieldMapView::SetFormatList(const QStringList& formats) {
    FModel->SetFormatList(formats);
    // An empty format list hides the format column, and the stretched columns share its room.
    FGrid->setColumnHidden(TFieldMapGridModel::colFormat, formats.isEmpty());
    FormatListChanged();
}

void TFieldMapView::SetNullIfVisible(bool visible) { FGrid->setColumnHidden(TFieldMapGridModel::colNullIf, !visible); }

void TFieldMapView::SetTargetList(const QStringList& targets) { FModel->SetTargetList(targets); }

void TFieldMapView::UpdateColumnWidths() {
    QHeaderView& header = *FGrid->horizontalHeader();
    header.setSectionResizeMode(TFieldMapGridModel::colInclude, QHeaderView::Fixed);
    // The include column keeps a fixed 60-pixel width.
    FGrid->setColumnWidth(TFieldMapGridModel::colInclude, 60);
    // The visible columns share the room, so a hidden format column widens the names.
    for (int column : {TFieldMapGridModel::colSource, TFieldMapGridModel::colTarget, TFieldMapGridModel::colFormat})
        header.setSectionResizeMode(column, QHeaderView::Stretch);
    // The NULLIF column is not stretched; the user sets its width.
    header.setSectionResizeMode(TFieldMapGridModel::colNullIf, QHeaderView::Interactive);
}

void TFieldMapView::FocusRow(int row) {
    FGrid->setFocus(Qt::OtherFocusReason);
    // Focus is set first, so a row outside the range, such as -1, still leaves the grid focused.
    if (row < 0 || row >= RowCount()) return;
    const QModelIndex cell = FModel->index(row, TFieldMapGridModel::colTarget);
    FGrid->setCurrentIndex(cell);
    FGrid->scrollTo(cell);
}

void TFieldMapView::ShowMessage(const QString& text) const {
    QWidget* window = FGrid->window();
    WizardServicesOf(*FGrid).Notifier.Message(window, TMessageNotifier::TKind::Warning, QStringLiteral("Tarnlight"),
                                              text);
}

bool TFieldMapView::CheckInput() {
    // With the map box unticked there is nothing to check.
    if (FMapColumns && !FMapColumns->isChecked()) return true;
    const int rows = RowCount();
    bool anyTicked = false;
    // Stops at the first ticked row.
    for (int r = 0; r < rows && !anyTicked; ++r) anyTicked = FModel->Row(r).Include;
    if (!anyTicked) {
        FocusRow(-1);
        ShowMessage(QStringLiteral("please select table fields."));
        return false;
    }
    // Second check: the first ticked row with an empty target is refused, and the message numbers
    // rows from 1.
    for (int r = 0; r < rows; ++r) {
        if (!FModel->Row(r).Include || !GetTarget(r).isEmpty()) continue;
        FocusRow(r);
        ShowMessage(QStringLiteral("please config field #") + QString::number(r + 1));
        return false;
    }
    // Third check: records the first ticked row for each target name (exact, case-sensitive
    // match). If rows 1 and 4 (0-based) both map to "Id", row 4 is refused as "field #5 ... field
    // #2".
    QHash<QString, int> firstRowOf;
    for (int j = 0; j < rows; ++j) {
        if (!FModel->Row(j).Include) continue;
        const QString target = GetTarget(j);
        const auto earlier = firstRowOf.constFind(target);
        if (earlier == firstRowOf.constEnd()) {
            firstRowOf.insert(target, j);
            continue;
        }
        FocusRow(j);
        ShowMessage(QStringLiteral("field #") + QString::number(j + 1) + QStringLiteral(" should not same as field #") +
                    QString::number(earlier.value() + 1) + QStringLiteral(" please change it."));
        return false;
    }
    return true;
}
