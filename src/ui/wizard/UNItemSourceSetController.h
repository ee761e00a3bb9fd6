#pragma once

#include "ui/wizard/USourceSetController.h"

#include <QStringList>
#include <memory>

// The source page of a set session: the choice controller of the item kind (the schema
// choice for "Table"), bound to the set's choice of tables.
class TNItemSourceSetController : public TSourceSetController {
public:
    // arguments: the item kind ("Table") and the set type ("SetTypeNTo1", "SetTypeNToN").
    explicit TNItemSourceSetController(const QStringList& arguments);
    ~TNItemSourceSetController() override;

    void InitUI() override;
    void InitUIForSubControllers() override;
    void SetOptions(TDataConvertModel* options) override;

    // The wizard saves and reports it before it leaves the page.
    TDataConvertController& ChoiceController() const { return *FChoice; }

private:
    std::unique_ptr<TDataConvertController> FChoice;
};
