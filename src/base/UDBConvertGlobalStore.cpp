/*
 * Defines both convert factory references, null until the application object sets them.
 */
#include "base/UDBConvertGlobalStore.h"

TDBConvertObjectFactory* TDBConvertGlobalStore::SourceFactory = nullptr;
TDBConvertObjectFactory* TDBConvertGlobalStore::DestFactory = nullptr;
