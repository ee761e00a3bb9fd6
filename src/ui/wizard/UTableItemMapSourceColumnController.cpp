/*
 * Drives the source column of the table item map. It fills the shared grid from the source set's
 * chosen tables or from the stored item list, and turns ticks back into each item's Selected flag.
 * It also shows a table's rows when the row's "..." button is pressed. Every entry point returns
 * at once when the package has no grid. On load the item list sets the ticks, on save the ticks
 * set Selected, and in both directions rows and items are matched by source name. The view made in
 * InitUI forwards the button click to ShowSourceData, and any failure there is shown here as an
 * error message.
 */
#include "ui/wizard/UTableItemMapSourceColumnController.h"

#include "base/UDBGlobalStore.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/UNToNItemMapOptions.h"
#include "session/USourceSchemaOptions.h"
#include "session/USourceSetChoiceOptions.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UTableItemMapSourceColumnView.h"
#include "ui/wizard/UWizardObjectFactory.h"
#include "ui/wizard/UWizardServices.h"

#include <QSet>
#include <QTableWidget>

// Lets the wizard object factory build this controller from its class name; the registration
// object runs during static initialisation.
static const TWizardClassRegistration<TTableItemMapSourceColumnController> kTTableItemMapSourceColumnControllerRegistration(
    "TTableItemMapSourceColumnController");

namespace {
// Narrows the item map's source set to the N-item kind this column reads. Any other kind, or no
// source set at all, throws with the real class name ("nil" when there is none).
TNItemSourceSetOptions& NItemSourceSet(TNToNItemMapOptions& itemMap) {
    auto* set = dynamic_cast<TNItemSourceSetOptions*>(itemMap.SourceSet());
    if (!set)
        throw Exception(QStringLiteral("Cast Error: TSourceSetOptions to TNItemSourceSetOptions, Real type: ") +
                        (itemMap.SourceSet() ? itemMap.SourceSet()->ClassName() : QStringLiteral("nil")));
    return *set;
}
}  // namespace

void TTableItemMapSourceColumnController::InitUI() {
    if (!HasGrid()) return;
    auto view = std::make_unique<TTableItemMapSourceColumnView>(Package());
    // The callback runs inside the delegate's mouse handling, so a std::exception is caught and
    // its text shown as an error on the grid's window. The services for that message are found by
    // walking up from the grid.
    view->OnShowSourceData = [this](int row) {
        // An error must not unwind through the window system's event handling.
        try {
            ShowSourceData(row);
        } catch (const std::exception& error) {
            QTableWidget& grid = *Package().Grid();
            ServicesOf(grid).Notifier.Message(grid.window(), TMessageNotifier::TKind::Error, QStringLiteral("Tarnlight"),
                                              QString::fromUtf8(error.what()));
        }
    };
    SetView(std::move(view));
}

TTableItemMapSourceColumnView& TTableItemMapSourceColumnController::ColumnView() const {
    return static_cast<TTableItemMapSourceColumnView&>(*View());
}

// An empty grid is filled with the item list's names in order. Otherwise the rows stay as they are
// and only their ticks change, so a row whose name is not in the list ends up unticked. Example: a
// list of {A, C} over rows A, B, C ticks A and C and unticks B.
void TTableItemMapSourceColumnController::LoadFromOptions() {
    if (!HasGrid()) return;
    TItemMapGrid grid(*Package().Grid());
    QStringList names;
    for (const TItemMapItem& item : ItemMapOptions()->Items()) names << item.SourceName;
    if (grid.RowCount() == 0) {
        grid.Fill(names);
        return;
    }
    const QSet<QString> stored(names.cbegin(), names.cend());
    TGridFillGuard guard(grid.Widget());
    for (int row = 0; row < grid.RowCount(); ++row) grid.SetTicked(row, stored.contains(grid.SourceName(row)));
}

// Every item's Selected is rewritten, true only when some ticked row carries its name, so an item
// whose row is unticked or gone becomes unselected. Items are never added or removed here.
void TTableItemMapSourceColumnController::SaveToOptions() {
    if (!HasGrid()) return;
    TItemMapGrid grid(*Package().Grid());
    QSet<QString> ticked;
    for (int row = 0; row < grid.RowCount(); ++row)
        if (grid.IsTicked(row)) ticked.insert(grid.SourceName(row));
    for (TItemMapItem& item : ItemMapOptions()->Items()) item.Selected = ticked.contains(item.SourceName);
}

// Refills the whole grid from the source set's items, throwing if the source set is not the N-item
// kind.
void TTableItemMapSourceColumnController::SourceChanged() {
    if (!HasGrid()) return;
    TItemMapGrid(*Package().Grid()).Fill(NItemSourceSet(*ItemMapOptions()).GetItems());
}

// Needs a source connection: with no source factory it throws instead of building the statement.
QString TTableItemMapSourceColumnController::SourceDataStatement(const QString& table) const {
    const QString schema = NItemSourceSet(*ItemMapOptions()).Choice().SchemaOptions().SourceSchema();
    // The dictionary quotes both names, so a table name can never change the statement.
    TDBObjectFactory* factory = TDBGlobalStore::SourceFactory;
    if (!factory) throw Exception(QStringLiteral("There is no source database connection."));
    return factory->GetDictionary()->GetSelectAllSQL(schema, table);
}

// A row with an empty source name does nothing. So does a page whose services have no ShowSqlModal
// handler, and in that case the statement is never built, because it is built only when the
// handler is called.
void TTableItemMapSourceColumnController::ShowSourceData(int row) {
    if (!HasGrid()) return;
    QTableWidget& widget = *Package().Grid();
    const QString table = TItemMapGrid(widget).SourceName(row);
    if (table.isEmpty()) return;
    TWizardServices& services = ServicesOf(widget);
    if (services.ShowSqlModal) services.ShowSqlModal(TWizardServices::TSide::Source, SourceDataStatement(table));
}
