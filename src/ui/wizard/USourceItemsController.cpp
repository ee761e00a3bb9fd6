#include "ui/wizard/USourceItemsController.h"

#include "session/USourceItemsOptions.h"
#include "ui/wizard/USourceItemsUIPackage.h"
#include "ui/wizard/USourceItemsView.h"

void TSourceItemsController::InitUI() {
    auto& package = PackageAs<TSourceItemsUIPackage>(QStringLiteral("TSourceItemsUIPackage"));
    if (!package.ItemGrid) return;
    auto view = std::make_unique<TSourceItemsView>(package);
    FItemsView = view.get();
    SetView(std::move(view));
}

void TSourceItemsController::SetOptions(TDataConvertModel* options) {
    FItemsOptions = OptionsAs<TSourceItemsOptions>(options, QStringLiteral("TSourceItemsOptions"));
    TDataConvertController::SetOptions(options);
}

void TSourceItemsController::LoadFromOptions() {
    if (FItemsView && FItemsOptions) FItemsView->Load(FItemsOptions->SelectedItems());
}

void TSourceItemsController::SaveToOptions() {
    if (FItemsView && FItemsOptions) FItemsOptions->SetSelectedItems(FItemsView->Save());
}

void TSourceItemsController::FillItems(const QStringList& names) {
    if (FItemsView) FItemsView->Fill(names);
}
