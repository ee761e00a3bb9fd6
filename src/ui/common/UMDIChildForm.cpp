/*
 * A busy child ignores the close request; otherwise closing proceeds normally.
 */
#include "ui/common/UMDIChildForm.h"

#include <QCloseEvent>

void TMDIChildForm::closeEvent(QCloseEvent* event) {
    if (IsBusy()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
