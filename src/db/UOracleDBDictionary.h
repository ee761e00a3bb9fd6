#pragma once

#include "db/UDBDictionary.h"

// Metadata of a Oracle database.
class TOracleDBDictionary : public TDBDictionary {};
