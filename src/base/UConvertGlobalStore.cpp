/*
 * Defines the shared references; each stays null or false until the application object sets it.
 */
#include "base/UConvertGlobalStore.h"

TConvertSessionObjectFactory* TConvertGlobalStore::SessionObjectFactory = nullptr;
bool TConvertGlobalStore::DateTimeAsText = false;
TConvertTypeOptions* TConvertGlobalStore::ConvertTypeOptions = nullptr;
