/*
 * Builds the origin UI package for the kind given as the first argument. When binding, it looks up
 * the optional sample grid and then lets the origin bind its own controls.
 */
#include "ui/wizard/UShowDataSourceUIPackage.h"

#include "platform/UException.h"
#include "ui/wizard/UWizardObjectFactory.h"
#include "ui/wizard/UWizardPartFactory.h"

#include <QTableWidget>

static const TWizardClassRegistration<TShowDataSourceUIPackage> kTShowDataSourceUIPackageRegistration("TShowDataSourceUIPackage");

TShowDataSourceUIPackage::TShowDataSourceUIPackage(const QStringList& arguments) {
    if (arguments.isEmpty()) throw Exception(QStringLiteral("TShowDataSourceUIPackage needs the origin kind"));
    FOrigin = TWizardPartFactory::Get().NewSourceUIPackage(arguments.first());
}

TShowDataSourceUIPackage::~TShowDataSourceUIPackage() = default;

void TShowDataSourceUIPackage::BindControls(QWidget& form) {
    // findChild returns null when the form has no such grid, so DataGrid stays null instead of
    // failing.
    DataGrid = form.findChild<QTableWidget*>(QStringLiteral("grdData"));
    FOrigin->BindControls(form);
}
