#pragma once

#include "platform/UNameValueList.h"
#include "schema/UDelphiFieldTypeMap.h"

#include <QString>

// Proposes a destination table for columns known only by their field kinds (a query's
// result): a table name and a column type per column.
class TTableCreateHelper {
public:
    // Fills ProposedTypes with column = proposed type, in the order of kinds (column = kind
    // name such as "ftString").
    void BuildFromFieldKinds(const TNameValueList& kinds, const QString& destDBType);

    QString SuggestedTableName;
    TNameValueList ProposedTypes;

private:
    TDelphiFieldTypeMap FTypeMap;
};
