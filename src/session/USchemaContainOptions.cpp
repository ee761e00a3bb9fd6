/*
 * Registers the schema container class under its name, so it can be created from that name.
 */
#include "session/USchemaContainOptions.h"

#include "base/URttiUtil.h"

namespace {
const TClassRegistration<TSchemaContainOptions> kTSchemaContainOptionsRegistration("TSchemaContainOptions");
}
