#pragma once

#include "db/UDBDictionary.h"

// Metadata of a PostgreSQL database.
class TPostgresDBDictionary : public TDBDictionary {};
