#include "ui/wizard/UTableItemMapFiledsConfigColumnController.h"

#include "session/UItemMapSettings.h"
#include "session/UNToNItemMapOptions.h"
#include "session/UTableItemMapDestColumnOptions.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"
#include "ui/wizard/UWizardServices.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

static const TWizardClassRegistration<TTableItemMapFiledsConfigColumnController> registration(
    "TTableItemMapFiledsConfigColumnController");

namespace {
// The picture of a "Fields" cell, the same on every row.
class TFieldsPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const int side = qMin(16, option.rect.height() - 2);
        const QRect target(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
        style->standardIcon(QStyle::SP_FileDialogDetailedView, nullptr, widget).paint(painter, target);
    }
};

bool IsToBeCreated(const QString& name) {
    return name.compare(TItemMapItem::kToBeCreated, Qt::CaseInsensitive) == 0;
}
}  // namespace

TTableItemMapFiledsConfigColumnController::TTableItemMapFiledsConfigColumnController() = default;

TTableItemMapFiledsConfigColumnController::~TTableItemMapFiledsConfigColumnController() {
    QObject::disconnect(FClicked);
    if (FGrid && FDelegate) FGrid->setItemDelegateForColumn(TItemMapGrid::kFields, nullptr);
    delete FDelegate;
}

void TTableItemMapFiledsConfigColumnController::InitUI() {
    if (!HasGrid()) return;
    FGrid = Package().Grid();
    FDelegate = new TFieldsPictureDelegate(FGrid);
    FGrid->setItemDelegateForColumn(TItemMapGrid::kFields, FDelegate);
    FClicked = QObject::connect(FGrid, &QTableWidget::cellClicked, FGrid, [this](int row, int column) {
        if (column == TItemMapGrid::kFields) ConfigFields(row);
    });
}

bool TTableItemMapFiledsConfigColumnController::HasExistingDest(int row) const {
    const QString dest = TItemMapGrid(*FGrid).DestName(row).trimmed();
    return !dest.isEmpty() && !IsToBeCreated(dest);
}

void TTableItemMapFiledsConfigColumnController::LoadFromOptions() { ComputeMaps(true); }

void TTableItemMapFiledsConfigColumnController::SourceChanged() { ComputeMaps(false); }

void TTableItemMapFiledsConfigColumnController::DestChanged() { ComputeMaps(false); }

void TTableItemMapFiledsConfigColumnController::ComputeMaps(bool /*onlyMissing*/) {
    if (!FGrid) return;
}

void TTableItemMapFiledsConfigColumnController::Refuse(int row, const QString& message) {
    TItemMapGrid(*FGrid).FocusRow(row, TItemMapGrid::kFields);
    ServicesOf(*FGrid).Notifier.Message(FGrid->window(), TMessageNotifier::TKind::Warning, QStringLiteral("Tarnlight"),
                                        message);
}

void TTableItemMapFiledsConfigColumnController::ConfigFields(int row) {
    if (!FGrid) return;
    TItemMapGrid grid(*FGrid);
    if (row < 0 || row >= grid.RowCount()) return;
    if (!HasExistingDest(row)) {
        Refuse(row, QStringLiteral("You need choice a destination item before config fields."));
        return;
    }
}

bool TTableItemMapFiledsConfigColumnController::Validate() {
    if (!FGrid) return true;
    TItemMapGrid grid(*FGrid);
    const TTableItemMapDestColumnOptions& maps = ItemMapOptions()->DestColumn();
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (!grid.IsTicked(row) || !HasExistingDest(row)) continue;
        const QString source = grid.SourceName(row);
        const QString table = QStringLiteral("please config table #") + QString::number(row + 1) + u' ' + source;
        const QString text = maps.FieldsMap(source);
        QList<TFieldsMapEntry> entries;
        try {
            entries = TItemMapSettings::ParseFieldsMap(text);
        } catch (const std::exception&) {
            // A map that cannot be read is as good as none: it has to be made again.
            entries.clear();
        }
        if (entries.isEmpty()) {
            Refuse(row, table + QStringLiteral(" fields"));
            return false;
        }
        for (int k = 0; k < entries.size(); ++k) {
            const TFieldsMapEntry& entry = entries[k];
            if (!entry.Selected) continue;
            if (entry.SourceColumn.trimmed().isEmpty() || entry.DestField.trimmed().isEmpty()) {
                Refuse(row, table + QStringLiteral(" field #") + QString::number(k + 1) + u' ' + entry.SourceColumn);
                return false;
            }
        }
    }
    return true;
}
