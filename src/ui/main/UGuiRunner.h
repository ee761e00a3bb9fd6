#pragma once

#include "app/UGuiHost.h"

// The window library's side of the application object: a Qt application whose event
// handlers hand escaping errors to the application object, and the main window.
class TQtGuiHost : public TGuiHost {
public:
    int RunMainWindow(int& argc, char** argv, const QString& title) override;
    void ShowErrorReport(const QString& message) override;
};
