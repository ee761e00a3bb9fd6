#include "ui/wizard/UFieldMapUIPackage.h"

#include "ui/common/UFormUtil.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTableView>

namespace {
const TWizardClassRegistration<TFieldMapUIPackage> kTFieldMapUIPackageRegistration("TFieldMapUIPackage");
}

void TFieldMapUIPackage::BindControls(QWidget& form) {
    FMapColumns = form.findChild<QCheckBox*>(QStringLiteral("cbMapColumns"));
    FGrid = FindControl<QTableView>(form, QStringLiteral("grdFields"));
    FSelectAll = FindControl<QAbstractButton>(form, QStringLiteral("btnSelectAll"));
    FSelectNone = FindControl<QAbstractButton>(form, QStringLiteral("btnSelectNone"));
}
