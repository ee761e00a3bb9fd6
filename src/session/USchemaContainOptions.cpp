#include "session/USchemaContainOptions.h"

#include "app/URttiUtil.h"

namespace {
const TClassRegistration<TSchemaContainOptions> reg("TSchemaContainOptions");
}
