#pragma once

#include "engine/UDateFormatParser.h"
#include "platform/UObject.h"

#include <QString>

// Chooses the date mask of a column from sample records. This base is disabled and knows no
// date columns; a subclass decides both from what it works on. The parser is not owned.
class TDateFormatMatcher : public TObject {
public:
    explicit TDateFormatMatcher(TDateFormatParser* parser = nullptr) : FParser(parser) {}

    virtual TDateFormatParser* GetParser() const { return FParser; }
    // The parser's mask for the sample column, or empty when the matcher is disabled, the
    // column is no date column or there is no parser.
    virtual QString MatchColumn(const QString& columnName, int columnIndex, const TSampleRows& sample);
    virtual bool IsEnabled() const { return false; }
    virtual bool IsDateColumn(const QString&) const { return false; }

private:
    TDateFormatParser* FParser;
};
