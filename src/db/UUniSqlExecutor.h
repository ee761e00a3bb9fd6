#pragma once

#include "db/USqlExecutor.h"

// Runs SQL scripts statement by statement on one connection.
class TUniSqlExecutor : public TSqlExecutor {
public:
    bool Execute(const QString& sql) override;
};
