/*
 * Finds the item grid and the Select All and Select None buttons of a set page by object name.
 */
#include "ui/wizard/USourceItemsUIPackage.h"

#include "ui/common/UFormUtil.h"

#include <QAbstractButton>
#include <QTableWidget>

void TSourceItemsUIPackage::BindControls(QWidget& form) {
    ItemGrid = form.findChild<QTableWidget*>(QStringLiteral("grdTableList"));
    // A page without "grdTableList" falls back to "grdCollectionList", looked up through
    // FindControl.
    if (!ItemGrid) ItemGrid = FindControl<QTableWidget>(form, QStringLiteral("grdCollectionList"));
    SelectAll = FindControl<QAbstractButton>(form, QStringLiteral("btnSelectAll"));
    SelectNone = FindControl<QAbstractButton>(form, QStringLiteral("btnSelectNone"));
}
