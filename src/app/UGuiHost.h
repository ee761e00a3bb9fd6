#pragma once

#include <QString>

// What the application object needs of the window library, which lives outside the core
// library so that the command-line mode never loads it.
class TGuiHost {
public:
    virtual ~TGuiHost() = default;
    // Creates the window application and the main window titled title, and runs the event
    // loop until the main window closes. Returns the loop's exit code.
    virtual int RunMainWindow(int& argc, char** argv, const QString& title) = 0;
    // Shows an error in a modal window (start-up failures, unhandled errors).
    virtual void ShowErrorReport(const QString& message) = 0;
};
