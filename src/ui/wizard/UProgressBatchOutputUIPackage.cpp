/*
 * Binds the many-item display to a form by finding its progress bar and three labels by object
 * name and keeping a pointer to each.
 */
#include "ui/wizard/UProgressBatchOutputUIPackage.h"

#include "ui/common/UFormUtil.h"

#include <QLabel>
#include <QProgressBar>

void TProgressBatchOutputUIPackage::BindControls(QWidget& form) {
    ProgressBar = FindControl<QProgressBar>(form, QStringLiteral("pbBatch"));
    MessageLabel = FindControl<QLabel>(form, QStringLiteral("lblBatchMessage"));
    NotifyLabel = FindControl<QLabel>(form, QStringLiteral("lblBatchNotify"));
    PercentLabel = FindControl<QLabel>(form, QStringLiteral("lblBatchPercent"));
}
