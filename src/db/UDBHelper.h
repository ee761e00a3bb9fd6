#pragma once

#include "platform/UObject.h"

// The SQL dialect of one database: quoting, literals, row limits, upserts.
class TDBHelper : public TObject {
public:
    ~TDBHelper() override = default;
};
