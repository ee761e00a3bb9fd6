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
    // True while some background work runs (a window about to free shared objects asks).
    static bool Busy();
};
