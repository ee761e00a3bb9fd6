#pragma once

#include "ui/wizard/UDataConvertController.h"

class TDestOptions;
class TSourceOptions;

// The controller of the preview of what will be written. Its options object (SetOptions)
// is the source options of the source set; the destination options come through
// SetDestOptions. Neither is owned.
class TPreviewController : public TDataConvertController {
public:
    virtual void SetDestOptions(TDestOptions* destOptions) { FDestOptions = destOptions; }
    virtual void FocusColumn(int column) = 0;
    virtual void SourceChanged() = 0;
    virtual void FieldMapChanged() = 0;

    TSourceOptions* SourceOptions() const;
    TDestOptions* DestOptions() const { return FDestOptions; }

private:
    TDestOptions* FDestOptions = nullptr;
};
