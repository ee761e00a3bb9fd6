#pragma once

#include "ui/wizard/UDataConvertController.h"

class TSourceSchemaOptions;
class TSourceSchemaView;

// Moves the schema name and the show-views flag between the source schema options and the
// schema part of a page.
class TSourceSchemaController : public TDataConvertController {
public:
    void InitUI() override;
    void SetOptions(TDataConvertModel* options) override;
    void LoadFromOptions() override;
    void SaveToOptions() override;

    TSourceSchemaOptions* SchemaOptions() const { return FSchemaOptions; }
    // Null when the page part has no controls bound.
    TSourceSchemaView* SchemaView() const { return FSchemaView; }

private:
    TSourceSchemaOptions* FSchemaOptions = nullptr;
    TSourceSchemaView* FSchemaView = nullptr;
};
