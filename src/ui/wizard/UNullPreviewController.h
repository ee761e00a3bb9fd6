#pragma once

#include "ui/wizard/UPreviewController.h"

// The preview of sessions without one destination table: no controls, nothing to do.
class TNullPreviewController : public TPreviewController {
public:
    void FocusColumn(int) override {}
    void SourceChanged() override {}
    void FieldMapChanged() override {}
};
