/*
 * Looks up the two run-setting controls on the page form by their object names.
 */
#include "ui/wizard/UConvertMiscUIPackage.h"

#include "ui/common/UFormUtil.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QLineEdit>
#include <QSpinBox>

static const TWizardClassRegistration<TConvertMiscUIPackage> kTConvertMiscUIPackageRegistration("TConvertMiscUIPackage");

void TConvertMiscUIPackage::BindControls(QWidget& form) {
    FErrorsToAllow = FindControl<QSpinBox>(form, QStringLiteral("edtErrorsToAllow"));
    FLogFile = FindControl<QLineEdit>(form, QStringLiteral("edtLogFile"));
}
