/*
 * Registers the preview package with the wizard factory and binds its grid by the object name
 * "grdPreview", which the preview controller reads in InitUI.
 */
#include "ui/wizard/UGridPreviewUIPackage.h"

#include "ui/common/UFormUtil.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QTableWidget>

static const TWizardClassRegistration<TGridPreviewUIPackage> kTGridPreviewUIPackageRegistration("TGridPreviewUIPackage");

void TGridPreviewUIPackage::BindControls(QWidget& form) {
    FGrid = FindControl<QTableWidget>(form, QStringLiteral("grdPreview"));
}
