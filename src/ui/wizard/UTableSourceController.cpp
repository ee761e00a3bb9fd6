/*
 * Joins a schema part and a table part into one table source. The constructor registers both as
 * sub-controllers and routes their change events here. A schema change passes the new schema to
 * the table part, drops a table the new list lacks, saves the table part, and then runs the
 * table-change path. A table change saves the schema part and copies both names into the table
 * source options before notifying listeners. Both handlers return early while no
 * TTableSourceOptions is set.
 */
#include "ui/wizard/UTableSourceController.h"

#include "session/USourceSchemaOptions.h"
#include "session/USourceTableOptions.h"
#include "session/UTableSourceOptions.h"
#include "ui/wizard/USourceSchemaController.h"
#include "ui/wizard/USourceSchemaView.h"
#include "ui/wizard/USourceTableController.h"
#include "ui/wizard/USourceTableView.h"
#include "ui/wizard/USourceSchemaUIPackage.h"
#include "ui/wizard/USourceTableUIPackage.h"
#include "ui/wizard/UTableSourceUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"

// Registered by class name so the wizard object factory can build it.
static const TWizardClassRegistration<TTableSourceController> kTTableSourceControllerRegistration("TTableSourceController");

TTableSourceController::TTableSourceController()
    : FSchema(std::make_unique<TSourceSchemaController>()), FTable(std::make_unique<TSourceTableController>()) {
    AddSubController(*FSchema);
    AddSubController(*FTable);
    // The handlers capture this. The sub-controllers are held in unique_ptr members, so they are
    // destroyed together with this controller.
    FSchema->OnChange = [this](TObject* sender) { SchemaChanged(sender); };
    FTable->OnChange = [this](TObject* sender) { TableChanged(sender); };
}

TTableSourceController::~TTableSourceController() = default;

void TTableSourceController::InitUI() { PackageAs<TTableSourceUIPackage>(QStringLiteral("TTableSourceUIPackage")); }

// Binds each sub-controller to its own part of the package, then fills the table list once. It
// returns without filling if either view is missing.
void TTableSourceController::InitUIForSubControllers() {
    auto& package = PackageAs<TTableSourceUIPackage>(QStringLiteral("TTableSourceUIPackage"));
    FSchema->AttachUIPackage(&package.SchemaPackage());
    FTable->AttachUIPackage(&package.TablePackage());
    TSourceSchemaView* schemaView = FSchema->SchemaView();
    TSourceTableView* tableView = FTable->TableView();
    if (!schemaView || !tableView) return;
    // The first list: the tables of the schema the page starts with.
    const QString schema = schemaView->Schema();
    const bool showViews = schemaView->ShowViews();
    // If the table view already shows the same schema and the same views setting, the list is only
    // refilled; otherwise the view is switched to the new schema.
    if (schema == tableView->Schema() && showViews == tableView->ShowViews())
        tableView->Refill();
    else
        tableView->SetSchema(schema, showViews);
}

// The cast comes first so that the base class and both parts see the table source from the same
// call. When the cast yields null, both parts get null options.
void TTableSourceController::SetOptions(TDataConvertModel* options) {
    FTableSource = OptionsAs<TTableSourceOptions>(options, QStringLiteral("TTableSourceOptions"));
    TSourceController::SetOptions(options);
    FSchema->SetOptions(FTableSource ? &FTableSource->SchemaOptions() : nullptr);
    FTable->SetOptions(FTableSource ? &FTableSource->TableOptions() : nullptr);
}

// Updates both the list selection and the options; with no options set, only the list changes.
void TTableSourceController::SetTableName(const QString& table) {
    FTable->SelectTable(table);
    if (FTableSource) FTableSource->SetTable(table);
}

void TTableSourceController::SchemaChanged(TObject* sender) {
    if (!FTableSource) return;
    const TSourceSchemaOptions& schema = FTableSource->SchemaOptions();
    FTable->TakeSchema(schema.SourceSchema(), schema.ShowViews());
    // The table shown must belong to the schema shown: a name the new schema lacks is let
    // go, and the item (with its sample) follows the page.
    if (TSourceTableView* tableView = FTable->TableView()) {
        if (!tableView->Lists(tableView->Table())) tableView->ClearTable();
    }
    FTable->SaveToOptions();
    // The table-change path runs even when the table name stays the same, so every schema change
    // saves the schema part and notifies listeners.
    TableChanged(sender);
}

void TTableSourceController::TableChanged(TObject* sender) {
    if (!FTableSource) return;
    // The sample is read from what the page shows, schema included.
    FSchema->SaveToOptions();
    // Both names are copied from the part options into the table source, so schema and table agree
    // before NotifyChange fires.
    FTableSource->SetSchema(FTableSource->SchemaOptions().SourceSchema());
    FTableSource->SetTable(FTableSource->TableOptions().SourceTable());
    NotifyChange(sender);
}
