#pragma once

#include "ui/wizard/UDataConvertController.h"

class TDestOptions;
class TSourceOptions;

// The controller of the column map between the current source and destination. Its
// options object (SetOptions) is the source options of the source set; the destination
// options come through SetDestOptions. Neither is owned.
class TFieldMapController : public TDataConvertController {
public:
    virtual void SetDestOptions(TDestOptions* destOptions) { FDestOptions = destOptions; }
    virtual void SourceChanged() = 0;
    virtual void DestChanged() = 0;

    TSourceOptions* SourceOptions() const;
    TDestOptions* DestOptions() const { return FDestOptions; }

private:
    TDestOptions* FDestOptions = nullptr;
};
