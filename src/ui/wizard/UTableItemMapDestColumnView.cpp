#include "ui/wizard/UTableItemMapDestColumnView.h"

#include "session/UItemMapItem.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UWizardServices.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {
// A drop-down list of the entries while a destination cell is edited.
class TDestListDelegate : public QStyledItemDelegate {
public:
    TDestListDelegate(QObject* parent, std::shared_ptr<QStringList> entries)
        : QStyledItemDelegate(parent), FEntries(std::move(entries)) {}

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
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const auto* combo = static_cast<QComboBox*>(editor);
        if (combo->currentIndex() >= 0) model->setData(index, combo->currentText(), Qt::EditRole);
    }

private:
    std::shared_ptr<QStringList> FEntries;
};
}  // namespace

TTableItemMapDestColumnView::TTableItemMapDestColumnView(TItemMapUIPackage& package)
    : FPackage(package), FEntries(std::make_shared<QStringList>(QStringList{TItemMapItem::kToBeCreated})),
      FEntrySet{TItemMapItem::kToBeCreated}, FGrid(package.Grid()) {
    FDelegate = new TDestListDelegate(package.Grid(), FEntries);
    package.Grid()->setItemDelegateForColumn(TItemMapGrid::kDest, FDelegate);
}

TTableItemMapDestColumnView::~TTableItemMapDestColumnView() {
    if (FGrid && FDelegate) FGrid->setItemDelegateForColumn(TItemMapGrid::kDest, nullptr);
    delete FDelegate;
}

void TTableItemMapDestColumnView::SetTables(const QStringList& tables) {
    *FEntries = tables;
    FEntries->append(TItemMapItem::kToBeCreated);
    FEntrySet = QSet<QString>(FEntries->cbegin(), FEntries->cend());
}

bool TTableItemMapDestColumnView::HasEntry(const QString& name) const { return FEntrySet.contains(name); }

bool TTableItemMapDestColumnView::CheckInput() {
    TItemMapGrid grid(*FPackage.Grid());
    QString message;
    bool anyTicked = false;
    for (int row = 0; row < grid.RowCount() && message.isEmpty(); ++row) {
        if (!grid.IsTicked(row)) continue;
        anyTicked = true;
        if (grid.DestName(row).trimmed().isEmpty()) {
            grid.FocusRow(row, TItemMapGrid::kDest);
            message = QStringLiteral("please config dest table #") + QString::number(row + 1);
        }
    }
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
