#include "db/UOracleDBDictionary.h"

#include "app/URttiUtil.h"

namespace {
const TClassRegistration<TOracleDBDictionary> kRegistration("TOracleDBDictionary");
}
