#pragma once

#include "ui/wizard/USourceSetController.h"

#include <QStringList>
#include <memory>

// The source page of a one-item session: one source controller of the session's source
// kind (the sample over a table or a query), bound to the source options of the set.
class T1ItemSourceSetController : public TSourceSetController {
public:
    // arguments: the source kind ("Table", "Query").
    explicit T1ItemSourceSetController(const QStringList& arguments);
    ~T1ItemSourceSetController() override;

    void InitUIForSubControllers() override;
    void SetOptions(TDataConvertModel* options) override;

    TDataConvertController& SourceController() const { return *FSource; }

private:
    std::unique_ptr<TDataConvertController> FSource;
};
