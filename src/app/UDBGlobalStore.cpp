/*
 * Process-wide pointers to the two sides' database object factories.
 */
#include "app/UDBGlobalStore.h"

TDBObjectFactory* TDBGlobalStore::SourceFactory = nullptr;
TDBObjectFactory* TDBGlobalStore::DestFactory = nullptr;
