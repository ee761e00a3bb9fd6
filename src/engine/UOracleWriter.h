#pragma once

#include "engine/UUniDBWriter.h"

// Writes into an Oracle table with array DML (row by row where large objects are involved);
// tables with BFILE columns are refused.
class TOracleWriter : public TUniDBWriter {
protected:
    void ChooseExecutor() override { SetExecutorName(kArrayDML); }
    void CheckBeforeWork() override;
};
