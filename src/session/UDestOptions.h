#pragma once

#include "session/UDataConvertModel.h"

// The destination of the current item as the session sees it: the options of one
// destination kind, pointed at each item in turn by their destination set.
class TDestOptions : public TDataConvertModel {
public:
    // False when the item only prepares its table and converts no rows ("Struct Only").
    virtual bool IsItemToConvert() const { return true; }
    virtual QString DescribeDest() const = 0;
    virtual QString GetItemDestName() const = 0;
};
