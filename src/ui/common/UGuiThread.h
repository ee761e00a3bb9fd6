#pragma once

#include <functional>

// Runs a function on the window thread. Called there, it runs at once; called from a worker,
// the worker waits until the window thread has run it (a prompt asked during a background
// logon opens on the window thread, where dialogs must live).
class TGuiThread {
public:
    static void Run(const std::function<void()>& function);
};
