/*
 * Binds the schema label and combo by name through FindControl. The table grid uses a plain
 * findChild, which leaves it null on forms without one.
 */
#include "ui/wizard/UDestSchemaUIPackage.h"

#include "ui/common/UFormUtil.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

void TDestSchemaUIPackage::BindControls(QWidget& form) {
    FLabel = FindControl<QLabel>(form, QStringLiteral("lblDestSchema"));
    FSchema = FindControl<QComboBox>(form, QStringLiteral("cbbDestSchema"));
    FTables = form.findChild<QTableWidget*>(QStringLiteral("grdTableList"));
}
