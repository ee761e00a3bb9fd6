#pragma once

#include "ui/wizard/UDataConvertController.h"

class TDestSchemaOptions;
class TDestSchemaView;

// The destination schema of a target page.
class TDestSchemaController : public TDataConvertController {
public:
    void SetOptions(TDataConvertModel* options) override;
    void InitUI() override;
    void LoadFromOptions() override;
    // A schema is stored only when one is chosen: a stored schema that no longer exists
    // stays as it was until the user chooses another.
    void SaveToOptions() override;

    TDestSchemaOptions* SchemaOptions() const { return FOptions; }
    TDestSchemaView* SchemaView() const;

private:
    TDestSchemaOptions* FOptions = nullptr;
};
