#pragma once

#include "ui/wizard/UDataConvertController.h"

class TConvertSession;

// The controller of the conversion page: runs and stops the session. Nothing to save or
// load; always valid. Until the conversion page is built it takes no controls and runs
// nothing: RunConvert reports failure.
class TConvertSessionExecuteController : public TDataConvertController {
public:
    // The session to run (not owned); set once before the package is attached.
    virtual void SetSession(TConvertSession* session) { FSession = session; }
    // Runs the session; false when it could not run or failed.
    virtual bool RunConvert() { return false; }
    // Asks a running conversion to stop.
    virtual void StopConvert() {}

    TConvertSession* Session() const { return FSession; }

private:
    TConvertSession* FSession = nullptr;
};
