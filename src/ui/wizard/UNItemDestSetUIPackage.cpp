/*
 * Holds the schema container package of a many-table destination and hands it the form's controls.
 * The constructor accepts only the "Table" item kind, which is also the default when no argument
 * is given.
 */
#include "ui/wizard/UNItemDestSetUIPackage.h"

#include "platform/UException.h"
#include "ui/wizard/UWizardObjectFactory.h"

namespace {
const TWizardClassRegistration<TNItemDestSetUIPackage> kTNItemDestSetUIPackageRegistration("TNItemDestSetUIPackage");
}

TNItemDestSetUIPackage::TNItemDestSetUIPackage(const QStringList& arguments) {
    // Tables are the only items a many-item destination of this program holds.
    const QString kind = arguments.value(0, QStringLiteral("Table"));
    if (kind != QLatin1String("Table"))
        throw Exception(QStringLiteral("TNItemDestSetUIPackage: no container for the item type ") + kind);
}

// Binding is left wholly to the container package.
void TNItemDestSetUIPackage::BindControls(QWidget& form) { FContain.BindControls(form); }
