/*
 * Coordinates a schema part and an item part over one TSourceSetChoiceOptions. SetOptions hands
 * each part its own slice of the options. InitUIForSubControllers attaches the parts' packages and
 * fills the item grid from the schema options. A saved schema change then refills the grid and is
 * passed on through the item part.
 */
#include "ui/wizard/USchemaChoiceController.h"

#include "session/USourceItemsOptions.h"
#include "session/USourceSchemaOptions.h"
#include "session/USourceSetChoiceOptions.h"
#include "ui/wizard/USchemaChoiceUIPackage.h"
#include "ui/wizard/USourceItemsUIPackage.h"
#include "ui/wizard/USourceSchemaUIPackage.h"
#include "ui/wizard/USourceItemsController.h"
#include "ui/wizard/USourceSchemaController.h"
#include "ui/wizard/USourceSchemaView.h"
#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TSchemaChoiceController> kTSchemaChoiceControllerRegistration("TSchemaChoiceController");

TSchemaChoiceController::TSchemaChoiceController()
    : FSchema(std::make_unique<TSourceSchemaController>()), FItems(std::make_unique<TSourceItemsController>()) {
    AddSubController(*FSchema);
    AddSubController(*FItems);
    // A schema change refills the grid, while an item change is only reported upward as a view
    // change.
    FSchema->OnChange = [this](TObject* sender) { SchemaChanged(sender); };
    FItems->OnChange = [this](TObject* sender) { ViewChanged(sender); };
}

TSchemaChoiceController::~TSchemaChoiceController() = default;

void TSchemaChoiceController::InitUI() { PackageAs<TSchemaChoiceUIPackage>(QStringLiteral("TSchemaChoiceUIPackage")); }

void TSchemaChoiceController::InitUIForSubControllers() {
    auto& package = PackageAs<TSchemaChoiceUIPackage>(QStringLiteral("TSchemaChoiceUIPackage"));
    FSchema->AttachUIPackage(&package.SchemaPackage());
    FItems->AttachUIPackage(&package.ItemsPackage());
    TSourceSchemaView* schemaView = FSchema->SchemaView();
    // Without options or a schema view there is nothing to list, so the grid is left as it is.
    // Options must therefore be set before this runs.
    if (!FChoice || !schemaView) return;
    // The first list: the tables of the schema the page starts with.
    TSourceSchemaOptions& schema = FChoice->SchemaOptions();
    // When the options already hold the view's schema and view setting, only the table list is
    // reloaded. Otherwise the options take the view's values, which rebuilds the list.
    if (schema.SourceSchema() == schemaView->Schema() && schema.ShowViews() == schemaView->ShowViews())
        schema.RefreshTables();
    else
        schema.Assign(schemaView->Schema(), schemaView->ShowViews());
    FItems->FillItems(schema.Tables());
}

void TSchemaChoiceController::SetOptions(TDataConvertModel* options) {
    FChoice = OptionsAs<TSourceSetChoiceOptions>(options, QStringLiteral("TSourceSetChoiceOptions"));
    TDataConvertController::SetOptions(options);
    FSchema->SetOptions(FChoice ? &FChoice->SchemaOptions() : nullptr);
    FItems->SetOptions(FChoice ? &FChoice->ItemsOptions() : nullptr);
}

void TSchemaChoiceController::LoadFromOptions() {
    // Only the table list is filled here; without options nothing happens.
    if (FChoice) FItems->FillItems(FChoice->SchemaOptions().Tables());
}

// The schema part has saved the new schema, which rebuilt the schema's table list.
void TSchemaChoiceController::SchemaChanged(TObject* sender) {
    if (!FChoice) return;
    // The refill comes first so the item part's change handling sees the new schema's tables.
    FItems->FillItems(FChoice->SchemaOptions().Tables());
    FItems->ViewChanged(sender);
}
