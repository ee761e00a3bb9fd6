#pragma once

#include "platform/UObject.h"

// Builds CREATE TABLE and CREATE INDEX statements for one database.
class TTableCreator : public TObject {
public:
    ~TTableCreator() override = default;
};
