#pragma once

#include "platform/UObject.h"

class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TConvertTypeOptions;
class TDestOptions;
class TSourceOptions;

// The configuration of the item being converted, filled by the session for each item. It
// refers to the session's option objects and owns none of them.
class TConvertItem : public TObject {
public:
    bool MultiItem = false;
    TConvertTypeOptions* ConvertTypeOptions = nullptr;
    TSourceOptions* SourceOptions = nullptr;
    TDestOptions* DestOptions = nullptr;
    TConvertRowsSelectOptions* RowsSelectOptions = nullptr;
    TConvertMiscOptions* MiscOptions = nullptr;
};
