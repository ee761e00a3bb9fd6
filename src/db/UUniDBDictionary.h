#pragma once

#include "db/UDBDictionary.h"

// The dictionary over our database-access layer.
class TUniDBDictionary : public TDBDictionary {
public:
    // Names of the databases a PostgreSQL logon can choose from.
    QStringList GetDatabases();
};
