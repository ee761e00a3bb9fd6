#pragma once

#include "ui/wizard/UDataConvertController.h"

// The controller of the item map: which source item goes to which destination.
class TItemMapController : public TDataConvertController {
public:
    virtual void SourceChanged() = 0;
    virtual void DestChanged() = 0;
    // A run has ended.
    virtual void AfterRun() = 0;
};
