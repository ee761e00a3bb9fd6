#pragma once

#include <functional>

class QWidget;

// Runs work that talks to a server off the window thread while the window keeps painting.
// The caller waits in a local event loop; meanwhile the window of busyWidget shows a busy
// cursor, takes no input and refuses to close, so nothing else can start on the connection
// the work uses and nothing it uses is freed. An error of the work is raised again on the
// window thread, as if the work had run there.
class TBackgroundTask {
public:
    static void Run(QWidget* busyWidget, const std::function<void()>& work);
    // The waiting alone, for callers that guard their window themselves: work runs on a
    // worker thread while the caller's local event loop runs (taking user input only when
    // allowUserInput, e.g. for a Cancel button the caller lets through); its error is raised
    // again here.
    static void RunAndWait(const std::function<void()>& work, bool allowUserInput);
    // True while work started by Run runs (a window about to free shared objects asks;
    // callers of RunAndWait answer for their own windows).
    static bool Busy();
};
