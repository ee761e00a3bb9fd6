#pragma once

#include "engine/UUniDBWriter.h"

// Writes into a PostgreSQL table: Append and Replace go as multi-row INSERTs, Update, Upsert
// and tables with binary columns row by row.
class TPostgresWriter : public TUniDBWriter {
protected:
    void ChooseExecutor() override;
};
