#pragma once

#include "platform/UObject.h"

// Detects date formats of sample values and builds the database's masks.
class TDateFormatParser : public TObject {
public:
    ~TDateFormatParser() override = default;
};
