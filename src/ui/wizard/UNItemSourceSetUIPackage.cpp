/*
 * Wraps the choice package that the part factory makes for the item kind named by the first
 * argument. It throws when no kind is given and passes BindControls straight to that package.
 */
#include "ui/wizard/UNItemSourceSetUIPackage.h"

#include "platform/UException.h"
#include "ui/wizard/UWizardObjectFactory.h"
#include "ui/wizard/UWizardPartFactory.h"

static const TWizardClassRegistration<TNItemSourceSetUIPackage> kTNItemSourceSetUIPackageRegistration("TNItemSourceSetUIPackage");

TNItemSourceSetUIPackage::TNItemSourceSetUIPackage(const QStringList& arguments) {
    if (arguments.isEmpty()) throw Exception(QStringLiteral("TNItemSourceSetUIPackage needs the item kind"));
    FChoice = TWizardPartFactory::Get().NewSourceSetChoiceUIPackage(arguments.first());
}

TNItemSourceSetUIPackage::~TNItemSourceSetUIPackage() = default;

void TNItemSourceSetUIPackage::BindControls(QWidget& form) { FChoice->BindControls(form); }
