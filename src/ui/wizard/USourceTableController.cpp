/*
 * Connects the source table options to a table view, which InitUI creates only when the table
 * combo was bound. Loading first passes the stored schema and show-views flag to the view, which
 * may refill its list. It then selects the stored table, so the selection is made against the
 * refilled list. Saving writes back only the table name.
 */
#include "ui/wizard/USourceTableController.h"

#include "session/USourceTableOptions.h"
#include "ui/wizard/USourceTableUIPackage.h"
#include "ui/wizard/USourceTableView.h"

void TSourceTableController::InitUI() {
    auto& package = PackageAs<TSourceTableUIPackage>(QStringLiteral("TSourceTableUIPackage"));
    if (!package.TableCombo) return;
    auto view = std::make_unique<TSourceTableView>(package);
    FTableView = view.get();
    SetView(std::move(view));
}

void TSourceTableController::SetOptions(TDataConvertModel* options) {
    FTableOptions = OptionsAs<TSourceTableOptions>(options, QStringLiteral("TSourceTableOptions"));
    TDataConvertController::SetOptions(options);
}

void TSourceTableController::LoadFromOptions() {
    if (!FTableView || !FTableOptions) return;
    // The schema goes in before the table is selected; in the other order the selection could be
    // looked up in the previous schema's list.
    FTableView->SetSchema(FTableOptions->SourceSchema(), FTableOptions->ShowViews());
    FTableView->SelectTable(FTableOptions->SourceTable());
}

void TSourceTableController::SaveToOptions() {
    if (!FTableView || !FTableOptions) return;
    FTableOptions->SetSourceTable(FTableView->Table());
}

// Does nothing until a view exists, as does SelectTable.
void TSourceTableController::TakeSchema(const QString& schema, bool showViews) {
    if (FTableView) FTableView->SetSchema(schema, showViews);
}

void TSourceTableController::SelectTable(const QString& table) {
    if (FTableView) FTableView->SelectTable(table);
}
