/*
 * Builds the source column's look on the item map grid. It hides the include column and the select
 * buttons, and puts a painted delegate on the source column whose "..." area reports clicks as row
 * numbers. Those clicks reach OnShowSourceData, which the controller sets after construction. The
 * view keeps guarded pointers to the grid and the delegate, so its destructor detaches the
 * delegate only while both still exist. CheckInput lets the page go on only when at least one row
 * is ticked.
 */
#include "ui/wizard/UTableItemMapSourceColumnView.h"

#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UWizardServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {
// The source item's text with a small "..." button at its right edge; a click on the
// button asks for the item's data. Painted, not a widget per cell, so long lists stay fast.
class TBrowseButtonDelegate : public QStyledItemDelegate {
public:
    TBrowseButtonDelegate(QObject* parent, std::function<void(int row)> onClick)
        : QStyledItemDelegate(parent), FOnClick(std::move(onClick)) {}

    // The button takes the right end of the cell: as wide as the cell is high plus 4, but never
    // wider than the cell. For a cell 100 wide and 20 high the width is min(24, 100) = 24 and the
    // left edge is right − 23. A cell only 10 wide is covered completely by the button.
    static QRect ButtonRect(const QRect& cell) {
        const int width = qMin(cell.height() + 4, cell.width());
        return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem textOption(option);
        // The text is clipped to end one pixel left of the button, so text and button never
        // overlap.
        textOption.rect.setRight(ButtonRect(option.rect).left() - 1);
        QStyledItemDelegate::paint(painter, textOption, index);
        QStyleOptionButton button;
        // The button is drawn one pixel inside its area on every side. It uses the view widget's
        // style when there is one and the application style otherwise.
        button.rect = ButtonRect(option.rect).adjusted(1, 1, -1, -1);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        // Only a left-button release inside the button area counts. It is consumed by returning
        // true and never reaches the base handler; every other event goes to the base.
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && ButtonRect(option.rect).contains(mouse->position().toPoint())) {
                if (FOnClick) FOnClick(index.row());
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    std::function<void(int row)> FOnClick;
};
}  // namespace

// The delegate is parented to the grid, so the grid frees it if the grid goes first. The lambda
// reads OnShowSourceData at click time, so the handler may be set after this constructor returns.
TTableItemMapSourceColumnView::TTableItemMapSourceColumnView(TItemMapUIPackage& package)
    : FPackage(package), FGrid(package.Grid()) {
    QTableWidget* grid = package.Grid();
    grid->setColumnHidden(TItemMapGrid::kInclude, true);
    package.SelectAllButton()->setVisible(false);
    package.SelectNoneButton()->setVisible(false);
    FDelegate = new TBrowseButtonDelegate(grid, [this](int row) {
        if (OnShowSourceData) OnShowSourceData(row);
    });
    grid->setItemDelegateForColumn(TItemMapGrid::kSource, FDelegate);
    // The buttons are hidden here, but a page that shows them gets them working; ticking
    // is no change of its own, the page is saved when it is left.
    QObject::connect(package.SelectAllButton(), &QAbstractButton::clicked, grid,
                     [grid] { TItemMapGrid(*grid).SetAllTicked(true); });
    QObject::connect(package.SelectNoneButton(), &QAbstractButton::clicked, grid,
                     [grid] { TItemMapGrid(*grid).SetAllTicked(false); });
}

// The delegate is detached from the column before it is deleted. If the grid has already deleted
// it, the guarded pointer is null and the delete does nothing.
TTableItemMapSourceColumnView::~TTableItemMapSourceColumnView() {
    if (FGrid && FDelegate) FGrid->setItemDelegateForColumn(TItemMapGrid::kSource, nullptr);
    delete FDelegate;
}

// Returns true at the first ticked row. With no ticked row, focus moves to the grid and a warning
// appears on its window.
bool TTableItemMapSourceColumnView::CheckInput() {
    TItemMapGrid grid(*FPackage.Grid());
    for (int row = 0; row < grid.RowCount(); ++row)
        if (grid.IsTicked(row)) return true;
    grid.Widget().setFocus();
    ServicesOf(grid.Widget())
        .Notifier.Message(grid.Widget().window(), TMessageNotifier::TKind::Warning, QStringLiteral("Tarnlight"),
                          QStringLiteral("please select items"));
    return false;
}
