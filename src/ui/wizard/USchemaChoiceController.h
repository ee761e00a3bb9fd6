#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <memory>

class TSourceItemsController;
class TSourceSchemaController;
class TSourceSetChoiceOptions;

// The choice of tables of one schema: a schema part and an item part. The item grid lists
// the tables (and, when asked, the views) of the schema shown, and a new schema lists its
// own, every one ticked.
class TSchemaChoiceController : public TDataConvertController {
public:
    TSchemaChoiceController();
    ~TSchemaChoiceController() override;

    void InitUI() override;
    void InitUIForSubControllers() override;
    void SetOptions(TDataConvertModel* options) override;
    // The grid lists the loaded schema's tables before the item part ticks the chosen ones.
    void LoadFromOptions() override;

    TSourceSchemaController& SchemaController() const { return *FSchema; }
    TSourceItemsController& ItemsController() const { return *FItems; }

private:
    void SchemaChanged(TObject* sender);

    TSourceSetChoiceOptions* FChoice = nullptr;
    std::unique_ptr<TSourceSchemaController> FSchema;
    std::unique_ptr<TSourceItemsController> FItems;
};
