#pragma once

#include "platform/UObject.h"

// Everything needed to open one connection, and its persistence.
class TDBLogonOption : public TObject {
public:
    ~TDBLogonOption() override = default;
};
