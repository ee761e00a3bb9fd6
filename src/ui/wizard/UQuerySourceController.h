#pragma once

#include "ui/wizard/USourceController.h"

#include <memory>

class TSourceQueryController;

// A query as the source of one item: the query part. "Show Data" saves the query and reads
// its sample.
class TQuerySourceController : public TSourceController {
public:
    TQuerySourceController();
    ~TQuerySourceController() override;

    void InitUI() override;
    void InitUIForSubControllers() override;
    void SetOptions(TDataConvertModel* options) override;

    TSourceQueryController& QueryController() const { return *FQuery; }

private:
    std::unique_ptr<TSourceQueryController> FQuery;
};
