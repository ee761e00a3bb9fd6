#pragma once

#include "session/UDestSetContainOptions.h"

// The destination schema of the many-table kind.
class TSchemaContainOptions : public TDestSetContainOptions {};
