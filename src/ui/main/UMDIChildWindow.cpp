/*
 * Emits Closed only when the base close handling has accepted the event.
 */
#include "ui/main/UMDIChildWindow.h"

#include <QCloseEvent>

void TMDIChildWindow::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted()) Q_EMIT Closed();
}
