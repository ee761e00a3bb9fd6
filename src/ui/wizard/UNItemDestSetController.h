#pragma once

#include "ui/wizard/UDestSetController.h"
#include "ui/wizard/USchemaContainController.h"
#include "ui/wizard/UTableDestController.h"

#include <QStringList>

class TNItemDestSetOptions;

// The target page of the many-table kind: the destination schema and the load type of its
// tables. It also keeps a table controller on the destination of the current item, with no
// controls, to show the data of the table converted last.
class TNItemDestSetController : public TDestSetController {
public:
    TNItemDestSetController();
    // The item kind, as the session object factory names it ("Table").
    explicit TNItemDestSetController(const QStringList& arguments);
    ~TNItemDestSetController() override;

    void SetOptions(TDataConvertModel* options) override;
    void InitUIForSubControllers() override;
    void ViewTargetData() override;

    TSchemaContainController& ContainController() { return FContain; }

private:
    TNItemDestSetOptions* FOptions = nullptr;
    TSchemaContainController FContain;
    TTableDestController FCurrentItem;
};
