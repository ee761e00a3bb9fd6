#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <QStringList>

class TSourceItemsOptions;
class TSourceItemsView;

// Moves the chosen item names between the source items options and the item grid.
class TSourceItemsController : public TDataConvertController {
public:
    void InitUI() override;
    void SetOptions(TDataConvertModel* options) override;
    void LoadFromOptions() override;
    void SaveToOptions() override;

    // Lists the names, every one ticked.
    void FillItems(const QStringList& names);

    // Null when the page part has no controls bound.
    TSourceItemsView* ItemsView() const { return FItemsView; }

private:
    TSourceItemsOptions* FItemsOptions = nullptr;
    TSourceItemsView* FItemsView = nullptr;
};
