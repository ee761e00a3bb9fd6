/*
 * Binds the execute part: the output controls through the output package and the "btnView" button
 * by name.
 */
#include "ui/wizard/UConvertExecuteUIPackage.h"

#include "ui/common/UFormUtil.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QPushButton>

void TConvertExecuteUIPackage::BindControls(QWidget& form) {
    FOutput.BindControls(form);
    ViewButton = FindControl<QPushButton>(form, QStringLiteral("btnView"));
}

static const TWizardClassRegistration<TConvertExecuteUIPackage> kTConvertExecuteUIPackageRegistration("TConvertExecuteUIPackage");
