/*
 * Moves SQL text between the query options and the editor view. InitUI creates a view only when
 * the package has an editor, and every later method does nothing while the view or the options are
 * missing. Loading copies the stored SQL into the editor, and saving copies it back.
 */
#include "ui/wizard/USourceQueryController.h"

#include "session/USourceQueryOptions.h"
#include "ui/wizard/USourceQueryUIPackage.h"
#include "ui/wizard/USourceQueryView.h"

void TSourceQueryController::InitUI() {
    auto& package = PackageAs<TSourceQueryUIPackage>(QStringLiteral("TSourceQueryUIPackage"));
    if (!package.SqlEditor) return;
    auto view = std::make_unique<TSourceQueryView>(package);
    FQueryView = view.get();
    SetView(std::move(view));
}

void TSourceQueryController::SetOptions(TDataConvertModel* options) {
    FQueryOptions = OptionsAs<TSourceQueryOptions>(options, QStringLiteral("TSourceQueryOptions"));
    TDataConvertController::SetOptions(options);
}

void TSourceQueryController::LoadFromOptions() {
    if (FQueryView && FQueryOptions) FQueryView->SetSql(FQueryOptions->Sql());
}

bool TSourceQueryController::TakePendingInput() {
    // Returns true only when the editor text differs from the stored SQL. In that case it reports
    // a view change with no sender but does not store the text itself.
    if (!FQueryView || !FQueryOptions || FQueryView->Sql() == FQueryOptions->Sql()) return false;
    ViewChanged(nullptr);
    return true;
}

void TSourceQueryController::SaveToOptions() {
    if (FQueryView && FQueryOptions) FQueryOptions->SetSql(FQueryView->Sql());
}
