/*
 * Bridges the one-table target's options and its TDestTableView. The source options may arrive
 * before or after InitUI. They are kept in FSource and handed to the view when it is built, or at
 * once if it already exists. SetSchema and SetTableFromSource only forward to the view, and do
 * nothing before it exists.
 */
#include "ui/wizard/UDestTableController.h"

#include "session/UDestTableOptions.h"
#include "ui/wizard/UDestTableUIPackage.h"
#include "ui/wizard/UDestTableView.h"

void TDestTableController::SetOptions(TDataConvertModel* options) {
    TDataConvertController::SetOptions(options);
    FOptions = OptionsAs<TDestTableOptions>(options, QStringLiteral("TDestTableOptions"));
}

TDestTableView* TDestTableController::TableView() const { return static_cast<TDestTableView*>(View()); }

void TDestTableController::InitUI() {
    auto& package = PackageAs<TDestTableUIPackage>(QStringLiteral("TDestTableUIPackage"));
    // Without the table combo no view is made, and every later call finds a null view and returns.
    if (!package.IsBound()) return;
    auto view = std::make_unique<TDestTableView>(package);
    view->SetSourceOptions(FSource);
    SetView(std::move(view));
}

void TDestTableController::SetSourceOptions(TSourceOptions* source) {
    FSource = source;
    if (TDestTableView* view = TableView()) view->SetSourceOptions(source);
}

void TDestTableController::SetSchema(const QString& schema) {
    if (TDestTableView* view = TableView()) view->SetSchema(schema);
}

void TDestTableController::SetTableFromSource(const QString& name) {
    if (TDestTableView* view = TableView()) view->SetTableFromSource(name);
}

void TDestTableController::LoadFromOptions() {
    TDestTableView* view = TableView();
    if (!view || !FOptions) return;
    // The schema comes first because it refills the table list that SelectTable searches. The
    // chosen table in turn fills the update keys that SelectUpdateKey looks in.
    view->SetSchema(FOptions->DestSchema);
    view->SelectTable(FOptions->DestTable);
    view->SetLoadType(FOptions->LoadType);
    view->SelectUpdateKey(FOptions->UpdateKey);
}

void TDestTableController::SaveToOptions() {
    TDestTableView* view = TableView();
    if (!view || !FOptions) return;
    FOptions->DestTable = view->Table();
    FOptions->LoadType = view->LoadType();
    // A key the hidden list still holds is no choice of the user's.
    if (view->UsesUpdateKey()) FOptions->UpdateKey = view->UpdateKey();
}
