/*
 * Runs the Fields column of the item map grid: each cell shows an icon, and clicking it opens the
 * field map editor for the row's source and its chosen existing destination table. Field maps are
 * made lazily. OweMaps marks the source names whose map is owed, and a destination changed by hand
 * marks or clears its row. MakeOwedMaps computes those maps through one shared TFieldsMapper when
 * the page saves or validates. Making or editing a map puts the mapper's current source back
 * afterwards. InitUI must run first, because it sets the grid that every other method works on.
 */
#include "ui/wizard/UTableItemMapFiledsConfigColumnController.h"

#include "base/ULog.h"
#include "session/UItemMapSettings.h"
#include "session/UNToNItemMapOptions.h"
#include "session/UTableItemMapDestColumnOptions.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UFieldsMapper.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"
#include "ui/wizard/UWizardServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

// Registers the controller in the wizard's class registry under the name
// "TTableItemMapFiledsConfigColumnController".
static const TWizardClassRegistration<TTableItemMapFiledsConfigColumnController> kTTableItemMapFiledsConfigColumnControllerRegistration(
    "TTableItemMapFiledsConfigColumnController");

namespace {
// The picture of a "Fields" cell, the same on every row.
class TFieldsPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The normal cell is drawn first, then the detailed-view icon, centred and at most 16 pixels
    // square. A row 10 pixels high gets an 8-pixel icon: min(16, 10 - 2).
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

// Making maps moves the session's current source table; it is put back afterwards, so the
// session (and a file saved from it) names the table it named before.
class TCurrentSourceKept {
public:
    // Records the current source on construction. The destructor selects it again and logs a
    // failure instead of throwing, because an exception may not leave a destructor.
    explicit TCurrentSourceKept(TFieldsMapper& mapper) : FMapper(mapper), FSource(mapper.CurrentSource()) {}
    ~TCurrentSourceKept() {
        try {
            FMapper.SelectSource(FSource);
        } catch (const std::exception& error) {
            TLog::GetLogger().Error(QStringLiteral("TTableItemMapFiledsConfigColumnController, ") +
                                    QString::fromUtf8(error.what()));
        }
    }
    TCurrentSourceKept(const TCurrentSourceKept&) = delete;
    TCurrentSourceKept& operator=(const TCurrentSourceKept&) = delete;

private:
    TFieldsMapper& FMapper;
    QString FSource;
};

// The busy cursor while maps are made, whatever leaves the scope.
class TWaitCursor {
public:
    // Qt keeps override cursors on a stack; each instance pushes one cursor and pops one, so
    // nested waits unwind in order.
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
}  // namespace

TTableItemMapFiledsConfigColumnController::TTableItemMapFiledsConfigColumnController() = default;

// The connections are cut first, so neither lambda can run against a destroyed controller. The
// delegate is then detached from the grid before it is deleted.
TTableItemMapFiledsConfigColumnController::~TTableItemMapFiledsConfigColumnController() {
    QObject::disconnect(FClicked);
    QObject::disconnect(FEdited);
    if (FGrid && FDelegate) FGrid->setItemDelegateForColumn(TItemMapGrid::kFields, nullptr);
    delete FDelegate;
}

void TTableItemMapFiledsConfigColumnController::InitUI() {
    if (!HasGrid()) return;
    FGrid = Package().Grid();
    FDelegate = new TFieldsPictureDelegate(FGrid);
    FGrid->setItemDelegateForColumn(TItemMapGrid::kFields, FDelegate);
    // The grid is the connection's context, so the lambda is dropped together with the grid.
    // Clicks on other columns are ignored.
    FClicked = QObject::connect(FGrid, &QTableWidget::cellClicked, FGrid, [this](int row, int column) {
        if (column != TItemMapGrid::kFields) return;
        // An error must not unwind through the window system's event handling.
        try {
            ConfigFields(row);
        } catch (const std::exception& error) {
            ServicesOf(*FGrid).Notifier.Message(FGrid->window(), TMessageNotifier::TKind::Error,
                                                QStringLiteral("Tarnlight"), QString::fromUtf8(error.what()));
        }
    });
    // A destination chosen by hand makes the row's map that of the new table. Filling and
    // loading block the grid's signals, so only the user's choices arrive here.
    FEdited = QObject::connect(FGrid, &QTableWidget::itemChanged, FGrid, [this](QTableWidgetItem* item) {
        if (item->column() != TItemMapGrid::kDest) return;
        const QString source = TItemMapGrid(*FGrid).SourceName(item->row());
        // A row now set to an existing table owes a new map; a row set back to "To Be Created" or
        // to blank owes none.
        if (HasExistingDest(item->row())) FOwed.insert(source);
        else FOwed.remove(source);
    });
}

TFieldsMapper& TTableItemMapFiledsConfigColumnController::Mapper() {
    // The mapper is made on first use and kept; it needs the grid that InitUI sets.
    if (!FMapper) FMapper = std::make_unique<TFieldsMapper>(*ItemMapOptions(), ServicesOf(*FGrid), FGrid->window());
    return *FMapper;
}

bool TTableItemMapFiledsConfigColumnController::HasExistingDest(int row) const {
    // Trimmed, so a destination of only spaces counts as none, just as "To Be Created" does in any
    // case.
    const QString dest = TItemMapGrid(*FGrid).DestName(row).trimmed();
    return !dest.isEmpty() && !IsToBeCreated(dest);
}

// On load, only rows whose stored map is empty are owed, so maps already in the session are kept.
// A change of source or destination owes every row that has an existing destination.
void TTableItemMapFiledsConfigColumnController::LoadFromOptions() { OweMaps(true); }

void TTableItemMapFiledsConfigColumnController::SaveToOptions() { MakeOwedMaps(); }

void TTableItemMapFiledsConfigColumnController::SourceChanged() { OweMaps(false); }

void TTableItemMapFiledsConfigColumnController::DestChanged() { OweMaps(false); }

void TTableItemMapFiledsConfigColumnController::OweMaps(bool onlyMissing) {
    if (!FGrid) return;
    // Earlier owed names are dropped first, so the set holds only rows that are paired now.
    FOwed.clear();
    TItemMapGrid grid(*FGrid);
    const TTableItemMapDestColumnOptions& maps = ItemMapOptions()->DestColumn();
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (!HasExistingDest(row)) continue;
        const QString source = grid.SourceName(row);
        // Example: with onlyMissing set, a row for "orders" whose stored map is not empty is not
        // owed; without the flag it is.
        if (!onlyMissing || maps.FieldsMap(source).isEmpty()) FOwed.insert(source);
    }
}

void TTableItemMapFiledsConfigColumnController::MakeOwedMaps() {
    // When nothing is owed, no wait cursor is shown and no mapper is made.
    if (!FGrid || FOwed.isEmpty()) return;
    TWaitCursor wait;
    TCurrentSourceKept kept(Mapper());
    TItemMapGrid grid(*FGrid);
    TTableItemMapDestColumnOptions& maps = ItemMapOptions()->DestColumn();
    for (int row = 0; row < grid.RowCount(); ++row) {
        const QString source = grid.SourceName(row);
        // A row whose destination has gone back to none since it was owed is skipped; the owed set
        // is cleared at the end in any case.
        if (!FOwed.contains(source) || !HasExistingDest(row)) continue;
        try {
            maps.SetFieldsMap(source, Mapper().ComputeMap(source, grid.DestName(row)));
        } catch (const std::exception& error) {
            // The row keeps no map; the page's check then asks for one.
            maps.SetFieldsMap(source, QString());
            TLog::GetLogger().Error(QStringLiteral("TTableItemMapFiledsConfigColumnController.MakeOwedMaps(") +
                                    source + QStringLiteral("), ") + QString::fromUtf8(error.what()));
        }
    }
    FOwed.clear();
}

void TTableItemMapFiledsConfigColumnController::Refuse(int row, const QString& message) {
    TItemMapGrid(*FGrid).FocusRow(row, TItemMapGrid::kFields);
    ServicesOf(*FGrid).Notifier.Message(FGrid->window(), TMessageNotifier::TKind::Warning, QStringLiteral("Tarnlight"),
                                        message);
}

// Rows outside the grid are ignored, and a row without an existing destination is refused with a
// warning on its Fields cell.
void TTableItemMapFiledsConfigColumnController::ConfigFields(int row) {
    if (!FGrid) return;
    TItemMapGrid grid(*FGrid);
    if (row < 0 || row >= grid.RowCount()) return;
    if (!HasExistingDest(row)) {
        Refuse(row, QStringLiteral("You need choice a destination item before config fields."));
        return;
    }
    const QString source = grid.SourceName(row);
    TCurrentSourceKept kept(Mapper());
    // A map owed to the row was made for another table: the window starts from the automatic one.
    if (Mapper().Edit(source, grid.DestName(row), !FOwed.contains(source))) FOwed.remove(source);
}

bool TTableItemMapFiledsConfigColumnController::Validate() {
    if (!FGrid) return true;
    // Owed maps are made first, so each row is checked against the map a save would keep.
    MakeOwedMaps();
    TItemMapGrid grid(*FGrid);
    const TTableItemMapDestColumnOptions& maps = ItemMapOptions()->DestColumn();
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (!grid.IsTicked(row) || !HasExistingDest(row)) continue;
        const QString source = grid.SourceName(row);
        // Example: row 3 for source "orders" gives "please config table #3 orders", followed by "
        // fields" or by " field #2 " and that entry's source column.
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
            // Unselected entries may be blank; only the ticked entries need both a source column
            // and a field.
            if (!entry.Selected) continue;
            if (entry.SourceColumn.trimmed().isEmpty() || entry.DestField.trimmed().isEmpty()) {
                Refuse(row, table + QStringLiteral(" field #") + QString::number(k + 1) + u' ' + entry.SourceColumn);
                return false;
            }
        }
    }
    return true;
}
