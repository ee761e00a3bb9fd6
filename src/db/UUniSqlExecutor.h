#pragma once

#include "platform/UObject.h"

// Runs SQL scripts statement by statement on one connection.
class TUniSqlExecutor : public TObject {
public:
    ~TUniSqlExecutor() override = default;
};
