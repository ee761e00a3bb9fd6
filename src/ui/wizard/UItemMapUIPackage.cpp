/*
 * Registers the item map package with the wizard factory and binds the grid and both buttons by
 * the object names that TItemMapDlg gives them, for the item map column controllers to reach.
 */
#include "ui/wizard/UItemMapUIPackage.h"

#include "ui/common/UFormUtil.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QAbstractButton>
#include <QTableWidget>

static const TWizardClassRegistration<TItemMapUIPackage> kTItemMapUIPackageRegistration("TItemMapUIPackage");

void TItemMapUIPackage::BindControls(QWidget& form) {
    FGrid = FindControl<QTableWidget>(form, QStringLiteral("grdTables"));
    FSelectAll = FindControl<QAbstractButton>(form, QStringLiteral("btnSelectAll"));
    FSelectNone = FindControl<QAbstractButton>(form, QStringLiteral("btnSelectNone"));
}
