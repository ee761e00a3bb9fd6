/*
 * Connects the source schema options to a schema view. InitUI builds the view only when the schema
 * combo was bound, and SetOptions keeps a typed pointer to the options. Load and Save copy the
 * schema name and the show-views flag in each direction, and both do nothing until the view and
 * the options are present.
 */
#include "ui/wizard/USourceSchemaController.h"

#include "session/USourceSchemaOptions.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/wizard/USourceSchemaUIPackage.h"
#include "ui/wizard/USourceSchemaView.h"

void TSourceSchemaController::InitUI() {
    auto& package = PackageAs<TSourceSchemaUIPackage>(QStringLiteral("TSourceSchemaUIPackage"));
    // Without the combo, FSchemaView stays null, so later loading and saving are skipped.
    if (!package.SchemaCombo) return;
    auto view = std::make_unique<TSourceSchemaView>(package);
    FSchemaView = view.get();
    SetView(std::move(view));
}

void TSourceSchemaController::SetOptions(TDataConvertModel* options) {
    FSchemaOptions = OptionsAs<TSourceSchemaOptions>(options, QStringLiteral("TSourceSchemaOptions"));
    TDataConvertController::SetOptions(options);
}

void TSourceSchemaController::LoadFromOptions() {
    if (!FSchemaView || !FSchemaOptions) return;
    FSchemaView->SelectSchema(FSchemaOptions->SourceSchema());
    FSchemaView->SetShowViews(FSchemaOptions->ShowViews());
}

void TSourceSchemaController::SaveToOptions() {
    if (!FSchemaView || !FSchemaOptions) return;
    // The options list the schema's tables anew: off the window thread.
    const QString schema = FSchemaView->Schema();
    const bool showViews = FSchemaView->ShowViews();
    // The values are read from the widgets here, on the window thread, and the lambda captures
    // them by reference, so Run has to finish the work before it returns.
    TBackgroundTask::Run(nullptr, [&] { FSchemaOptions->Assign(schema, showViews); });
}
