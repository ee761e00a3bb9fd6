/*
 * Defines both database factory references, null until the application object sets them.
 */
#include "base/UDBGlobalStore.h"

TDBObjectFactory* TDBGlobalStore::SourceFactory = nullptr;
TDBObjectFactory* TDBGlobalStore::DestFactory = nullptr;
