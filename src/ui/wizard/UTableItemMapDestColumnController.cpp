/*
 * Fills and reads the destination column of the item map grid, pairing each source item with a
 * target table or "To Be Created". InitUI builds the view from the tables of the item map's
 * destination set container. MatchingTable checks a source name against that view's entries, first
 * as it is, then as the cached table creator normalizes it. AssignDestinations, LoadFromOptions
 * and AfterRun write destinations into the grid under the grid's fill guard, and SaveToOptions
 * copies the grid back into the item list. Until InitUI has made a view, MatchingTable finds
 * nothing.
 */
#include "ui/wizard/UTableItemMapDestColumnController.h"

#include "base/ULog.h"
#include "db/UDBObjectFactory.h"
#include "schema/UTableCreator.h"
#include "session/UDestOptions.h"
#include "session/UDestSetContainOptions.h"
#include "session/UNItemDestSetOptions.h"
#include "session/UNToNItemMapOptions.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UTableItemMapDestColumnView.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QHash>
#include <QTableWidget>

// Registers the controller in the wizard's class registry under the name
// "TTableItemMapDestColumnController".
static const TWizardClassRegistration<TTableItemMapDestColumnController> kTTableItemMapDestColumnControllerRegistration(
    "TTableItemMapDestColumnController");

namespace {
// Case-insensitive, so a stored "to be created" also counts as the marker.
bool IsToBeCreated(const QString& name) {
    return name.compare(TItemMapItem::kToBeCreated, Qt::CaseInsensitive) == 0;
}
}  // namespace

TTableItemMapDestColumnController::TTableItemMapDestColumnController() = default;

TTableItemMapDestColumnController::~TTableItemMapDestColumnController() = default;

// With no grid, no view is made; the other methods then do nothing, because they test HasGrid or
// the missing view.
void TTableItemMapDestColumnController::InitUI() {
    if (!HasGrid()) return;
    auto view = std::make_unique<TTableItemMapDestColumnView>(Package());
    view->SetTables(Container().Tables());
    SetView(std::move(view));
}

TTableItemMapDestColumnView& TTableItemMapDestColumnController::ColumnView() const {
    return static_cast<TTableItemMapDestColumnView&>(*View());
}

// The item map's destination set must be an N-item set. Any other set, or no options at all,
// throws an error naming the real class or "nil". The cast is made on every call, so a destination
// set replaced in the options is picked up.
TDestSetContainOptions& TTableItemMapDestColumnController::Container() const {
    TDestSetOptions* destSet = ItemMapOptions() ? ItemMapOptions()->DestSet() : nullptr;
    auto* set = dynamic_cast<TNItemDestSetOptions*>(destSet);
    if (!set)
        throw Exception(QStringLiteral("Cast Error: TDestSetOptions to TNItemDestSetOptions, Real type: ") +
                        (destSet ? destSet->ClassName() : QStringLiteral("nil")));
    return set->Container();
}

// The creator is cached per database type. The type comes from the container's factory or, when
// there is none, from the destination options' default. A different type builds a new creator:
// type "A" and then "B" makes two creators in turn.
TTableCreator* TTableItemMapDestColumnController::Creator() const {
    TDBObjectFactory* factory = Container().Factory();
    const QString type = factory ? factory->GetDBType() : TDestOptions::DestDBType();
    if (!FCreator || FCreatorType != type) {
        try {
            FCreator = TTableCreator::NewTableCreator(type);
            FCreatorType = type;
        } catch (const std::exception& error) {
            // Without the target's rules only names that match as they are pair up.
            TLog::GetLogger().Warn(QStringLiteral("TTableItemMapDestColumnController.Creator, ") +
                                   QString::fromUtf8(error.what()));
            // A failed build leaves nothing cached, so the next call tries again.
            FCreator.reset();
            return nullptr;
        }
    }
    return FCreator.get();
}

// The container's AfterLoad runs before its tables are read into the view's entries.
void TTableItemMapDestColumnController::RefreshTables() {
    if (!HasGrid()) return;
    TDestSetContainOptions& container = Container();
    container.AfterLoad();
    ColumnView().SetTables(container.Tables());
}

// Entries compare case-sensitively. For example, a source "Orders" against a list holding "ORDERS"
// misses the whole-name test. It pairs only if the creator normalizes the container's table name
// for it into "ORDERS".
QString TTableItemMapDestColumnController::MatchingTable(const QString& sourceName) const {
    if (!View()) return {};
    const TTableItemMapDestColumnView& view = ColumnView();
    // The whole name: "sales.2024" and "public.orders" are table names, not file names.
    if (!sourceName.isEmpty() && !IsToBeCreated(sourceName) && view.HasEntry(sourceName)) return sourceName;
    if (TTableCreator* creator = Creator()) {
        const QString ruled = creator->NormalizeTableName(Container().MakeTableName(sourceName));
        // A name that normalizes to the marker itself is never taken as a table.
        if (!ruled.isEmpty() && !IsToBeCreated(ruled) && view.HasEntry(ruled)) return ruled;
    }
    return {};
}

void TTableItemMapDestColumnController::AssignDestinations() {
    if (!HasGrid()) return;
    TItemMapGrid grid(*Package().Grid());
    // The fill guard spans the writes, so these changes do not reach the grid's handlers as the
    // user's choices.
    TGridFillGuard guard(grid.Widget());
    for (int row = 0; row < grid.RowCount(); ++row) {
        const QString table = MatchingTable(grid.SourceName(row));
        grid.SetDestName(row, table.isEmpty() ? TItemMapItem::kToBeCreated : table);
        // Each row is ticked, including one left as "To Be Created".
        grid.SetTicked(row, true);
    }
}

// Only the pairing is redone; the table list stays as it was.
void TTableItemMapDestColumnController::SourceChanged() { AssignDestinations(); }

void TTableItemMapDestColumnController::DestChanged() {
    RefreshTables();
    AssignDestinations();
}

void TTableItemMapDestColumnController::LoadFromOptions() {
    if (!HasGrid()) return;
    QHash<QString, const TItemMapItem*> stored;
    // Items are keyed by source name; when the list holds a name twice, the first item wins.
    for (const TItemMapItem& item : ItemMapOptions()->Items())
        if (!stored.contains(item.SourceName)) stored.insert(item.SourceName, &item);
    TItemMapGrid grid(*Package().Grid());
    TGridFillGuard guard(grid.Widget());
    for (int row = 0; row < grid.RowCount(); ++row) {
        const TItemMapItem* item = stored.value(grid.SourceName(row));
        if (!item) {
            grid.SetTicked(row, false);
            continue;
        }
        grid.SetTicked(row, item->Selected);
        QString dest = item->DestName;
        if (IsToBeCreated(dest)) {
            const QString table = MatchingTable(item->SourceName);
            if (!table.isEmpty()) dest = table;
        }
        // A table that has gone since the session was saved is made again.
        if (IsToBeCreated(dest) || !ColumnView().HasEntry(dest)) dest = TItemMapItem::kToBeCreated;
        grid.SetDestName(row, dest);
    }
}

// The item list is replaced outright, in grid row order. Items whose source is no longer in the
// grid are dropped, and the marker is saved as the grid shows it.
void TTableItemMapDestColumnController::SaveToOptions() {
    if (!HasGrid()) return;
    TItemMapGrid grid(*Package().Grid());
    QList<TItemMapItem> items;
    items.reserve(grid.RowCount());
    for (int row = 0; row < grid.RowCount(); ++row)
        items.append({grid.IsTicked(row), grid.SourceName(row), grid.DestName(row)});
    ItemMapOptions()->Items() = items;
}

void TTableItemMapDestColumnController::AfterRun() {
    if (!HasGrid()) return;
    // The table list is re-read first, so tables the run created become entries that MatchingTable
    // can find.
    RefreshTables();
    TItemMapGrid grid(*Package().Grid());
    TGridFillGuard guard(grid.Widget());
    for (int row = 0; row < grid.RowCount(); ++row) {
        // Unticked rows and rows already paired with a table are left as they are.
        if (!grid.IsTicked(row) || !IsToBeCreated(grid.DestName(row))) continue;
        // The run makes the table under the item's name as the target writes it.
        const QString table = MatchingTable(grid.SourceName(row));
        if (!table.isEmpty()) grid.SetDestName(row, table);
    }
}
