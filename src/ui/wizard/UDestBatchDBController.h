#pragma once

#include "ui/wizard/UDataConvertController.h"

class TDestBatchDBOptions;
class TDestBatchDBView;

// The load type shared by every table of a many-table target.
class TDestBatchDBController : public TDataConvertController {
public:
    void SetOptions(TDataConvertModel* options) override;
    void InitUI() override;
    void LoadFromOptions() override;
    void SaveToOptions() override;

    TDestBatchDBView* BatchView() const;

private:
    TDestBatchDBOptions* FOptions = nullptr;
};
