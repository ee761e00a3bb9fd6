/*
 * Keeps the load type as the caption of the checked radio button in the bound group, and starts at
 * "Replace".
 */
#include "ui/wizard/UDestBatchDBView.h"

#include "ui/wizard/UDestBatchDBUIPackage.h"

#include <QGroupBox>
#include <QRadioButton>

// The controller builds this view only when the package is bound, so the group is not null here.
TDestBatchDBView::TDestBatchDBView(TDestBatchDBUIPackage& package) : FGroup(package.ConvertTypeGroup()) {
    SetConvertType(QStringLiteral("Replace"));
}

void TDestBatchDBView::SetConvertType(const QString& caption) {
    for (QRadioButton* button : FGroup->findChildren<QRadioButton*>())
        if (button->text() == caption) button->setChecked(true);
}

QString TDestBatchDBView::ConvertType() const {
    // findChildren searches the group recursively, and the first checked button it finds wins.
    for (QRadioButton* button : FGroup->findChildren<QRadioButton*>())
        if (button->isChecked()) return button->text();
    return {};
}
