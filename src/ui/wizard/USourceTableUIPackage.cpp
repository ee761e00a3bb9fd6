/*
 * Binds the label and the table combo by name. The Show Data button is looked up with findChild,
 * so a form without it leaves the pointer null.
 */
#include "ui/wizard/USourceTableUIPackage.h"

#include "ui/common/UFormUtil.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

void TSourceTableUIPackage::BindControls(QWidget& form) {
    TableLabel = FindControl<QLabel>(form, QStringLiteral("lblSourceTable"));
    TableCombo = FindControl<QComboBox>(form, QStringLiteral("cbbSourceTable"));
    ShowTableData = form.findChild<QAbstractButton*>(QStringLiteral("btnShowSourceTableData"));
}
