#pragma once

#include "platform/UObject.h"

#include <QString>

// Runs a text of one or more SQL statements that return no rows.
class TSqlExecutor : public TObject {
public:
    // Runs the statements in order; true when all ran. A failing statement raises an
    // Exception with the server's message; the statements before it stay applied and the
    // ones after it are not run.
    virtual bool Execute(const QString& sql) = 0;
};
