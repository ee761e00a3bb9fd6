#pragma once

#include "ui/wizard/UDataConvertController.h"

class TSourceQueryOptions;
class TSourceQueryView;

// Moves the SQL text between the source query options and the SQL editor of a page.
class TSourceQueryController : public TDataConvertController {
public:
    void InitUI() override;
    void SetOptions(TDataConvertModel* options) override;
    void LoadFromOptions() override;
    void SaveToOptions() override;
    // A text edited since it was last taken is taken as "Show Data" takes it.
    bool TakePendingInput() override;

    // Null when the page part has no controls bound.
    TSourceQueryView* QueryView() const { return FQueryView; }

private:
    TSourceQueryOptions* FQueryOptions = nullptr;
    TSourceQueryView* FQueryView = nullptr;
};
