#pragma once

#include "platform/UObject.h"

// Writes records into a database table.
class TUniDBWriter : public TObject {
public:
    ~TUniDBWriter() override = default;
};
