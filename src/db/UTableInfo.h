#pragma once

#include "platform/UNameValueList.h"

#include <QString>
#include <QStringList>

// A table's structure described independently of any database. Type texts are written the
// way the database writes types; flags are boolean texts (-1/"0", "true"/"false").
// IndexTypes holds "UNIQUE" or "NON_UNIQUE" per index name; the dictionary also puts every
// column there with "No", which is never read as an index.
struct TTableInfo {
    QString Schema;
    QString TableName;
    QStringList FieldNames;          // column order
    TNameValueList FieldTypes;       // column = type text
    TNameValueList NotNulls;         // column = boolean text
    TNameValueList PrimaryKeys;      // column = boolean text
    TNameValueList AutoIncrements;   // column = boolean text
    TNameValueList DefaultValues;    // column = default expression
    TNameValueList Identities;       // identity column = "ALWAYS" | "BY DEFAULT" (how it is generated)
    QStringList ComputedColumns;     // columns the database computes from others; they take no value
    TNameValueList IndexColumns;     // index = columns joined by "," in index order
    TNameValueList IndexTypes;       // index = "UNIQUE" | "NON_UNIQUE"
    TNameValueList Domains;          // column = the domain it is declared with, where the source has domains
};
