#pragma once

#include "platform/UObject.h"

// Writes batch files that run a session unattended, with the logons of both sides.
class TLogonBatchFileCreator : public TObject {
public:
    ~TLogonBatchFileCreator() override = default;
};
