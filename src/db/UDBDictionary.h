#pragma once

#include "platform/UObject.h"

// Reads table, column and index metadata of one database.
class TDBDictionary : public TObject {
public:
    ~TDBDictionary() override = default;
};
