#pragma once

#include "ui/wizard/UDataConvertController.h"

class TSourceSetOptions;

// The top-level controller of a session's target page. The one-item and many-item
// destination-set controllers derive from it; as it stands it takes no controls and does
// nothing, which is what the session kinds get until their target pages are built.
class TDestSetController : public TDataConvertController {
public:
    // The session's source set (not owned), which a new target is shaped after.
    virtual void SetSourceSet(TSourceSetOptions* sourceSet) { FSourceSet = sourceSet; }
    // The source page changed.
    virtual void SourceChanged() {}
    // Shows the data of the target table (of the item converted last).
    virtual void ViewTargetData() {}

    TSourceSetOptions* SourceSet() const { return FSourceSet; }

private:
    TSourceSetOptions* FSourceSet = nullptr;
};
