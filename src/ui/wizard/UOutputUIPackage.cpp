/*
 * Finds the conversion page's record-display controls by object name and stores them in the
 * package's public pointers. The names match the ones TOutputDlg gives its widgets.
 */
#include "ui/wizard/UOutputUIPackage.h"

#include "ui/common/UFormUtil.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

void TOutputUIPackage::BindControls(QWidget& form) {
    ProgressBar = FindControl<QProgressBar>(form, QStringLiteral("pbConvert"));
    MessageLabel = FindControl<QLabel>(form, QStringLiteral("lblMessage"));
    NotifyLabel = FindControl<QLabel>(form, QStringLiteral("lblNotify"));
    PercentLabel = FindControl<QLabel>(form, QStringLiteral("lblPercent"));
    Memo = FindControl<QPlainTextEdit>(form, QStringLiteral("memOutput"));
}
