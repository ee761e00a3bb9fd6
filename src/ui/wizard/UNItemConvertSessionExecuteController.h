#pragma once

#include "ui/wizard/UConvertSessionExecuteController.h"

class TProgressBatchOutputer;

// The conversion page of a many-item session: besides the record display, one line per
// converted item on the item display.
class TNItemConvertSessionExecuteController : public TConvertSessionExecuteController {
public:
    TNItemConvertSessionExecuteController();
    ~TNItemConvertSessionExecuteController() override;

    // Null until the controls are attached.
    TProgressBatchOutputer* BatchOutputer() const { return FBatchOutputer.get(); }

protected:
    void InitUI() override;
    void FlushDisplays() override;

private:
    std::unique_ptr<TProgressBatchOutputer> FBatchOutputer;
};
