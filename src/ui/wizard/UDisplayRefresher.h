#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

// Brings changes made on any thread onto the window thread. A worker asks for a refresh as
// often as it likes and never waits: at most one refresh is queued at a time, refreshes come
// at most every IntervalMs (painting costs the window thread more than the worker's change
// costs it), and each shows whatever state is newest when it runs; the last change is always
// shown. On the window thread a request refreshes at once. Made on the window thread; a
// refresh still pending when the refresher goes is dropped.
class TDisplayRefresher {
public:
    static constexpr int IntervalMs = 50;

    // refresh runs on the window thread and reads the shared state under its owner's lock.
    explicit TDisplayRefresher(std::function<void()> refresh);
    ~TDisplayRefresher();
    TDisplayRefresher(const TDisplayRefresher&) = delete;
    TDisplayRefresher& operator=(const TDisplayRefresher&) = delete;

    void Request();
    // Window thread: shows the newest state now, so the display is complete.
    void Flush();

private:
    void RunQueued();
    void EndPause();

    std::function<void()> FRefresh;
    // Lives on the window thread; queued refreshes are addressed to it.
    std::unique_ptr<QObject> FContext;
    // A refresh is queued, or the pause after one has not ended: requests only mark a change.
    std::atomic<bool> FQueued{false};
    std::atomic<bool> FChanged{false};
};
