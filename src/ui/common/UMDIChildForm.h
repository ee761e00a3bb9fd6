#pragma once

#include <QWidget>

// The base of every window that lives as a tab in the main window (SQL windows and the like).
// A child that runs work on a shared connection says so through IsBusy; while it is busy it
// refuses to close, and the main window refuses to log off, so a connection in use is never
// freed under it.
class TMDIChildForm : public QWidget {
    Q_OBJECT
public:
    explicit TMDIChildForm(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual bool IsBusy() const { return false; }
    // Whether the child holds work that closing it would throw away (changes not committed);
    // the main window's tab of the child says so. PendingWorkChanged tells when it changes.
    virtual bool HasPendingWork() const { return false; }
    // Asks the running work to stop (a statement is cancelled on the server); WorkEnded
    // follows once it has stopped.
    virtual void CancelWork() {}
    // Why the child cannot close now (shown to the user); only asked while IsBusy.
    virtual QString BusyText() const {
        return QStringLiteral("A statement is still running in \"%1\". Wait until it ends or cancel it first.")
            .arg(windowTitle());
    }

Q_SIGNALS:
    void PendingWorkChanged();
    // Work that made IsBusy true has ended.
    void WorkEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
};
