#pragma once

#include "ui/wizard/UDestSetController.h"
#include "ui/wizard/UTableDestController.h"

#include <QStringList>

class T1ItemDestSetOptions;

// The target page of the one-table kinds: one destination table, chosen by its table
// controller. A new source selects the target table of the source item's name.
class T1ItemDestSetController : public TDestSetController {
public:
    T1ItemDestSetController();
    // The destination kind, as the session object factory names it ("Table").
    explicit T1ItemDestSetController(const QStringList& arguments);
    ~T1ItemDestSetController() override;

    void SetOptions(TDataConvertModel* options) override;
    void InitUIForSubControllers() override;
    void SetSourceSet(TSourceSetOptions* sourceSet) override;
    void SourceChanged() override;
    // The data of the destination table in a modal SQL window of the target side.
    void ViewTargetData() override;

    TTableDestController& TableDestController() { return FTableDest; }

private:
    T1ItemDestSetOptions* FOptions = nullptr;
    TTableDestController FTableDest;
};
