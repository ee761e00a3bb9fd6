#pragma once

#include "platform/UObject.h"

// Ties session kinds to the classes of their sessions, options and executors.
class TConvertSessionObjectFactory : public TObject {
public:
    ~TConvertSessionObjectFactory() override = default;
};
