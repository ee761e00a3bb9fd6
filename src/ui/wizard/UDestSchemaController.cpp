/*
 * Ties the target page's schema combo to the destination-schema options. The view is built only
 * once the package has found the combo. LoadFromOptions selects the stored schema, and
 * SaveToOptions writes back the chosen one.
 */
#include "ui/wizard/UDestSchemaController.h"

#include "session/UDestSchemaOptions.h"
#include "ui/wizard/UDestSchemaUIPackage.h"
#include "ui/wizard/UDestSchemaView.h"

void TDestSchemaController::SetOptions(TDataConvertModel* options) {
    TDataConvertController::SetOptions(options);
    FOptions = OptionsAs<TDestSchemaOptions>(options, QStringLiteral("TDestSchemaOptions"));
}

TDestSchemaView* TDestSchemaController::SchemaView() const { return static_cast<TDestSchemaView*>(View()); }

void TDestSchemaController::InitUI() {
    auto& package = PackageAs<TDestSchemaUIPackage>(QStringLiteral("TDestSchemaUIPackage"));
    if (package.IsBound()) SetView(std::make_unique<TDestSchemaView>(package));
}

void TDestSchemaController::LoadFromOptions() {
    // SelectSchema also refills the table grid, so loading lists the tables of the stored schema.
    if (TDestSchemaView* view = SchemaView(); view && FOptions) view->SelectSchema(FOptions->DestSchema);
}

void TDestSchemaController::SaveToOptions() {
    TDestSchemaView* view = SchemaView();
    if (!view || !FOptions) return;
    const QString schema = view->Schema();
    if (!schema.isEmpty()) FOptions->DestSchema = schema;
}
