/*
 * Looks up the four rows-select controls on the form by object name and keeps pointers to them.
 * The rows-select view and controller reach those controls only through this package's getters.
 */
#include "ui/wizard/UConvertRowsSelectUIPackage.h"

#include "ui/common/UFormUtil.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

// Registers the package class under this name at static initialization.
static const TWizardClassRegistration<TConvertRowsSelectUIPackage> kTConvertRowsSelectUIPackageRegistration("TConvertRowsSelectUIPackage");

void TConvertRowsSelectUIPackage::BindControls(QWidget& form) {
    FConvertRows = FindControl<QComboBox>(form, QStringLiteral("cbbConvertRows"));
    FConvertRowsEdit = FindControl<QSpinBox>(form, QStringLiteral("edtConvertRows"));
    FSkipRowsEdit = FindControl<QSpinBox>(form, QStringLiteral("edtSkipRows"));
    FSkipRowsLabel = FindControl<QLabel>(form, QStringLiteral("lblSkipRows"));
}
