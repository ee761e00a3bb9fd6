#include "ui/wizard/USourceSchemaController.h"

#include "session/USourceSchemaOptions.h"
#include "ui/wizard/USourceSchemaUIPackage.h"
#include "ui/wizard/USourceSchemaView.h"

void TSourceSchemaController::InitUI() {
    auto& package = PackageAs<TSourceSchemaUIPackage>(QStringLiteral("TSourceSchemaUIPackage"));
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
    FSchemaOptions->Assign(FSchemaView->Schema(), FSchemaView->ShowViews());
}
