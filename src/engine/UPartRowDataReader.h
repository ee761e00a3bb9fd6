#pragma once

#include "engine/UFilterDataReader.h"

// Skips the inner reader's leading rows and exposes at most RowLimit records: inner record
// StartRow becomes record 1.
class TPartRowDataReader : public TFilterDataReader {
public:
    TPartRowDataReader(TDataReader* inner, std::int64_t startRow, std::int64_t rowLimit)
        : TFilterDataReader(inner), StartRow(startRow), RowLimit(rowLimit) {}

    std::int64_t StartRow;
    std::int64_t RowLimit;

    std::int64_t GetRecordCount() const override;
    // No record outside 1..GetRecordCount: when the leading rows were not skipped (nothing to
    // read, so no GotoIndex) the inner reader's first rows are not handed out instead.
    bool HasNext() const override;
    std::int64_t GetRecordIndex() const override { return FInner->GetRecordIndex() - StartRow + 1; }
    void GotoIndex(std::int64_t index) override { FInner->GotoIndex(index + StartRow - 1); }
};
