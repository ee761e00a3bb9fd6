#pragma once

#include "ui/wizard/UDestBatchDBController.h"
#include "ui/wizard/UDestSchemaController.h"

class TSchemaContainOptions;

// The destination schema of a many-table target and the load type of its tables.
class TSchemaContainController : public TDataConvertController {
public:
    TSchemaContainController();
    ~TSchemaContainController() override;

    void SetOptions(TDataConvertModel* options) override;
    void InitUIForSubControllers() override;

    TDestSchemaController& SchemaController() { return FSchema; }
    TDestBatchDBController& BatchController() { return FBatch; }

private:
    TSchemaContainOptions* FOptions = nullptr;
    TDestSchemaController FSchema;
    TDestBatchDBController FBatch;
};
