#pragma once

#include "engine/UUniDBWriter.h"

// Writes into an Oracle table, always row by row; tables with BFILE columns are refused.
class TOracleWriter : public TUniDBWriter {
protected:
    void ChooseExecutor() override { SetExecutorName(kOneByOne); }
    void CheckBeforeWork() override;
};
