#include "ui/wizard/USourceItemsController.h"

#include "session/USourceItemsOptions.h"
#include "ui/wizard/USourceItemsUIPackage.h"
#include "ui/wizard/USourceItemsView.h"

#include <QSet>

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

// The stored order is the order of conversion (a session file may list parents before the
// tables that refer to them), so items chosen before keep their places and newly ticked ones
// follow in grid order.
void TSourceItemsController::SaveToOptions() {
    if (!FItemsView || !FItemsOptions) return;
    const QStringList ticked = FItemsView->Save();
    const QSet<QString> tickedSet(ticked.cbegin(), ticked.cend());
    QStringList items;
    QSet<QString> kept;
    for (const QString& item : FItemsOptions->SelectedItems())
        if (tickedSet.contains(item) && !kept.contains(item)) {
            items << item;
            kept.insert(item);
        }
    for (const QString& item : ticked)
        if (!kept.contains(item)) items << item;
    FItemsOptions->SetSelectedItems(items);
}

void TSourceItemsController::FillItems(const QStringList& names) {
    if (FItemsView) FItemsView->Fill(names);
}
