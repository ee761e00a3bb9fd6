#pragma once

#include "session/UDataConvertModel.h"

// The source of the current item (a table or a query) as the session sees it: the options
// of one source kind, re-pointed at each item in turn by their source set.
class TSourceOptions : public TDataConvertModel {
public:
    // The source for the log and the summary ("DB: …, Table: …" or the query text).
    virtual QString DescribeSource() const = 0;
    // The display name of the current item's source.
    virtual QString GetItemSourceName() const = 0;
};
