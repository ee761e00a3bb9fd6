#pragma once

#include "ui/wizard/UFieldMapController.h"

// The column map of sessions whose items each get their own table (the item map holds
// their maps): no controls, nothing to do, always valid.
class TNullFieldMapController : public TFieldMapController {
public:
    void SourceChanged() override {}
    void DestChanged() override {}
};
