#pragma once

#include "ui/wizard/UWizardObjectFactory.h"

// Page parts are made by name and so get no factory handed in; those that make sub-parts
// of their own (a source area making the origin of its kind) take it from here: the
// program's session object factory, or the database-to-database one where the program has
// not set one up (window tests).
class TWizardPartFactory {
public:
    static TWizardObjectFactory Get();
};
