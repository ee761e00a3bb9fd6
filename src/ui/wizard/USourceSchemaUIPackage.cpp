/*
 * Looks up the label, the schema combo box and the show-views check box of the source schema part
 * by their object names on the given form.
 */
#include "ui/wizard/USourceSchemaUIPackage.h"

#include "ui/common/UFormUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

void TSourceSchemaUIPackage::BindControls(QWidget& form) {
    SchemaLabel = FindControl<QLabel>(form, QStringLiteral("lblSourceSchema"));
    SchemaCombo = FindControl<QComboBox>(form, QStringLiteral("cbbSourceSchema"));
    ShowViews = FindControl<QCheckBox>(form, QStringLiteral("chkShowViews"));
}
