/*
 * Connects the many-table target's load-type radio group to the options' LoadType. SetOptions
 * keeps the typed options, and InitUI builds the view only when the package found its group.
 * LoadFromOptions and SaveToOptions copy the caption one way or the other, and each does nothing
 * while the view or the options are missing.
 */
#include "ui/wizard/UDestBatchDBController.h"

#include "session/UDestBatchDBOptions.h"
#include "ui/wizard/UDestBatchDBUIPackage.h"
#include "ui/wizard/UDestBatchDBView.h"

void TDestBatchDBController::SetOptions(TDataConvertModel* options) {
    TDataConvertController::SetOptions(options);
    FOptions = OptionsAs<TDestBatchDBOptions>(options, QStringLiteral("TDestBatchDBOptions"));
}

TDestBatchDBView* TDestBatchDBController::BatchView() const { return static_cast<TDestBatchDBView*>(View()); }

void TDestBatchDBController::InitUI() {
    auto& package = PackageAs<TDestBatchDBUIPackage>(QStringLiteral("TDestBatchDBUIPackage"));
    if (package.IsBound()) SetView(std::make_unique<TDestBatchDBView>(package));
}

void TDestBatchDBController::LoadFromOptions() {
    if (TDestBatchDBView* view = BatchView(); view && FOptions) view->SetConvertType(FOptions->LoadType);
}

void TDestBatchDBController::SaveToOptions() {
    if (TDestBatchDBView* view = BatchView(); view && FOptions) FOptions->LoadType = view->ConvertType();
}
