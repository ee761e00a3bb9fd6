/*
 * Returns a wizard object factory over the program's session object factory, or over a
 * function-local database-to-database one when none is set.
 */
#include "ui/wizard/UWizardPartFactory.h"

#include "base/UConvertGlobalStore.h"
#include "session/UDBToDBSessionObjectFactory.h"

TWizardObjectFactory TWizardPartFactory::Get() {
    if (TConvertSessionObjectFactory* factory = TConvertGlobalStore::SessionObjectFactory)
        return TWizardObjectFactory(*factory);
    static const TDBToDBSessionObjectFactory fallback;
    return TWizardObjectFactory(fallback);
}
