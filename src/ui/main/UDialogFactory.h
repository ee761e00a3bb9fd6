#pragma once

#include "app/UStartDialogPolicy.h"

class QWidget;
class TMainForm;

// The dialogs the main window opens. The window program uses the real windows; tests put in
// their own to log on without typing.
class TDialogFactory {
public:
    virtual ~TDialogFactory() = default;

    // The combined logon window, modal. The caller looks at the connections afterwards.
    virtual void ShowLogon(QWidget* parent) = 0;
    // The start dialog, modal, offering the main window's wizards and recent sessions.
    virtual void ShowStartDialog(TMainForm& form) = 0;
    // Database information of both sides, modal.
    virtual void ShowDBInfo(QWidget* parent) = 0;

    // The start dialog once in a run, and only while the user has not turned it off.
    void ShowStartDialogOnce(TMainForm& form);

private:
    TStartDialogPolicy FStartPolicy;
};
