#pragma once

#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UProgressBatchOutputUIPackage.h"

// The execute part of a many-item conversion page: as one item's, plus the item display.
class TNItemConvertExecuteUIPackage : public TConvertExecuteUIPackage {
public:
    void BindControls(QWidget& form) override;

    TProgressBatchOutputUIPackage& BatchOutput() { return FBatchOutput; }

private:
    TProgressBatchOutputUIPackage FBatchOutput;
};
