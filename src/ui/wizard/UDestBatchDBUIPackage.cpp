/*
 * Looks up the load-type radio group on the form by its object name.
 */
#include "ui/wizard/UDestBatchDBUIPackage.h"

#include "ui/common/UFormUtil.h"

#include <QGroupBox>

void TDestBatchDBUIPackage::BindControls(QWidget& form) {
    FConvertType = FindControl<QGroupBox>(form, QStringLiteral("rgConvertType"));
}
