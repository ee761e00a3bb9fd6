/*
 * Builds the destination column's drop-down. A delegate paints each cell as a combo box and opens
 * a real one only while the cell is being edited, filling it from a name list it shares with the
 * view. SetTables replaces that list in place and rebuilds a set of the same names for HasEntry
 * lookups, with "To Be Created" kept as the last entry. CheckInput walks the grid's ticked rows
 * and reports the first problem through the window's message notifier.
 */
#include "ui/wizard/UTableItemMapDestColumnView.h"

#include "session/UItemMapItem.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UWizardServices.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {
// A destination cell looks like the drop-down list it opens when edited; a table still to
// be created is shown in italics.
class TDestListDelegate : public QStyledItemDelegate {
public:
    TDestListDelegate(QObject* parent, std::shared_ptr<QStringList> entries)
        : QStyledItemDelegate(parent), FEntries(std::move(entries)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The style draws the cell's background and selection with the text blanked, so the combo
        // label drawn below is the only text.
        QStyleOptionViewItem background(option);
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

        QStyleOptionComboBox combo;
        // The combo is drawn one pixel inside the cell on each side, without focus or frame,
        // showing the cell's display text.
        combo.rect = option.rect.adjusted(1, 1, -1, -1);
        combo.state = option.state & ~QStyle::State_HasFocus;
        combo.palette = option.palette;
        combo.currentText = index.data(Qt::DisplayRole).toString();
        combo.frame = false;
        style->drawComplexControl(QStyle::CC_ComboBox, &combo, painter, widget);
        // The italic font is set between save and restore, so it does not carry over into later
        // painting.
        painter->save();
        if (combo.currentText.compare(TItemMapItem::kToBeCreated, Qt::CaseInsensitive) == 0) {
            QFont italic = painter->font();
            italic.setItalic(true);
            painter->setFont(italic);
        }
        style->drawControl(QStyle::CE_ComboBoxLabel, &combo, painter, widget);
        painter->restore();
    }

    // Each edit makes its own combo from the shared list as it stands at that moment; a later
    // SetTables does not change an editor that is already open.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cbbDestItem"));
        combo->addItems(*FEntries);
        // The list is long for big schemas; typing a name's start finds it.
        combo->setMaxVisibleItems(20);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // A cell value not in the list gives index -1, so the combo opens with nothing selected.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const auto* combo = static_cast<QComboBox*>(editor);
        // When nothing is chosen, the cell keeps its old value.
        if (combo->currentIndex() >= 0) model->setData(index, combo->currentText(), Qt::EditRole);
    }

private:
    std::shared_ptr<QStringList> FEntries;
};
}  // namespace

// The entries start as the marker alone, so before SetTables every row can only choose "To Be
// Created". The delegate is a child of the grid and is watched through a QPointer.
TTableItemMapDestColumnView::TTableItemMapDestColumnView(TItemMapUIPackage& package)
    : FPackage(package), FEntries(std::make_shared<QStringList>(QStringList{TItemMapItem::kToBeCreated})),
      FEntrySet{TItemMapItem::kToBeCreated}, FGrid(package.Grid()) {
    FDelegate = new TDestListDelegate(package.Grid(), FEntries);
    package.Grid()->setItemDelegateForColumn(TItemMapGrid::kDest, FDelegate);
}

TTableItemMapDestColumnView::~TTableItemMapDestColumnView() {
    // The column's delegate is detached before it is deleted. If the grid is already gone, both
    // pointers are null, only the delete runs, and deleting null does nothing.
    if (FGrid && FDelegate) FGrid->setItemDelegateForColumn(TItemMapGrid::kDest, nullptr);
    delete FDelegate;
}

void TTableItemMapDestColumnView::SetTables(const QStringList& tables) {
    *FEntries = tables;
    FEntries->append(TItemMapItem::kToBeCreated);
    // Example: tables {"a", "b"} give the entries {"a", "b", "To Be Created"} and a set of the
    // same three names.
    FEntrySet = QSet<QString>(FEntries->cbegin(), FEntries->cend());
}

// An exact, case-sensitive lookup.
bool TTableItemMapDestColumnView::HasEntry(const QString& name) const { return FEntrySet.contains(name); }

bool TTableItemMapDestColumnView::CheckInput() {
    TItemMapGrid grid(*FPackage.Grid());
    QString message;
    bool anyTicked = false;
    // The loop stops at the first ticked row whose destination is blank or only spaces, and that
    // row's destination cell takes the focus. For example, with row 1 unticked and row 2 ticked
    // but blank, the message is "please config dest table #2", because rows are counted from 1.
    for (int row = 0; row < grid.RowCount() && message.isEmpty(); ++row) {
        if (!grid.IsTicked(row)) continue;
        anyTicked = true;
        if (grid.DestName(row).trimmed().isEmpty()) {
            grid.FocusRow(row, TItemMapGrid::kDest);
            message = QStringLiteral("please config dest table #") + QString::number(row + 1);
        }
    }
    // The whole grid takes the focus only when no row is ticked.
    if (message.isEmpty() && !anyTicked) {
        grid.Widget().setFocus();
        message = QStringLiteral("please select tables");
    }
    if (message.isEmpty()) return true;
    ServicesOf(grid.Widget())
        .Notifier.Message(grid.Widget().window(), TMessageNotifier::TKind::Warning, QStringLiteral("Tarnlight"),
                          message);
    return false;
}
