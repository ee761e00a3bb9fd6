#pragma once

#include <QMdiSubWindow>

// The frame of a child window in the main window's MDI area. It tells when it has really
// closed (its child agreed), so the tab goes at once, not when the frame is freed later.
class TMDIChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    using QMdiSubWindow::QMdiSubWindow;

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};
