#pragma once

#include "ui/wizard/USourceController.h"

#include <QStringList>
#include <memory>

class QTableWidget;
class TSourceOptions;

// The source of a one-item page: the origin controller of the source kind (table or
// query) and the sample grid "grdData", which shows the columns and first rows of the
// source whenever the origin reports a change.
class TShowDataSourceController : public TSourceController {
public:
    // arguments: the origin kind ("Table_Origin", "Query_Origin").
    explicit TShowDataSourceController(const QStringList& arguments);
    ~TShowDataSourceController() override;

    void InitUI() override;
    void InitUIForSubControllers() override;
    // The source options go to the origin, which reads the sample; this controller only
    // shows it (so a change is not read twice).
    void SetOptions(TDataConvertModel* options) override;
    // A loaded session shows its sample at once.
    void LoadFromOptions() override;

    TDataConvertController& OriginController() const { return *FOrigin; }
    TSourceOptions* SourceOptions() const { return FSourceOptions; }

private:
    void OriginChanged(TObject* sender);
    void FillGrid();

    std::unique_ptr<TDataConvertController> FOrigin;
    TSourceOptions* FSourceOptions = nullptr;
    QTableWidget* FGrid = nullptr;
};
