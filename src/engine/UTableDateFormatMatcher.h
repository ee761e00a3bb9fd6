#pragma once

#include "engine/UDateFormatMatcher.h"

class TTableStruct;

// Matches date masks for the columns of one table structure: its date columns are those
// whose field kind is a date kind, and its parser is the structure's own.
class TTableDateFormatMatcher : public TDateFormatMatcher {
public:
    // The structure is not owned and must outlive the matcher.
    explicit TTableDateFormatMatcher(const TTableStruct& tableStruct) : FStruct(tableStruct) {}

    TDateFormatParser* GetParser() const override;
    bool IsEnabled() const override { return true; }
    bool IsDateColumn(const QString& columnName) const override;

private:
    const TTableStruct& FStruct;
};
