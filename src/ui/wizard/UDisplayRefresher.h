#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

// Brings changes made on any thread onto the window thread. A worker asks for a refresh as
// often as it likes and never waits: at most one refresh is queued at a time, and it shows
// whatever state is newest when it runs. On the window thread a request refreshes at once.
// Made on the window thread; a refresh still queued when the refresher goes is dropped.
class TDisplayRefresher {
public:
    // refresh runs on the window thread and reads the shared state under its owner's lock.
    explicit TDisplayRefresher(std::function<void()> refresh);
    ~TDisplayRefresher();
    TDisplayRefresher(const TDisplayRefresher&) = delete;
    TDisplayRefresher& operator=(const TDisplayRefresher&) = delete;

    void Request();
    // Window thread: runs a refresh still queued now, so the display is complete.
    void Flush();

private:
    void RunQueued();

    std::function<void()> FRefresh;
    // Lives on the window thread; queued refreshes are addressed to it.
    std::unique_ptr<QObject> FContext;
    std::atomic<bool> FQueued{false};
};
