#include "db/UPostgresDBDictionary.h"

#include "app/URttiUtil.h"

namespace {
const TClassRegistration<TPostgresDBDictionary> kRegistration("TPostgresDBDictionary");
}
