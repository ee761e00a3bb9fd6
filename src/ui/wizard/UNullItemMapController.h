#pragma once

#include "ui/wizard/UItemMapController.h"

// The item map of session kinds with one destination: no controls, nothing to do.
class TNullItemMapController : public TItemMapController {
public:
    void SourceChanged() override {}
    void DestChanged() override {}
    void AfterRun() override {}
};
