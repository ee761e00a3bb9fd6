/*
 * Checks that TDisplayRefresher runs its callback on the window thread when a worker requests
 * refreshes. 20000 requests must end with the last state shown in fewer than 2000 callbacks. A
 * request made on the window thread must show its change before Request returns.
 */
#include "ui/wizard/UDisplayRefresher.h"

#include "UiTestSupport.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

TEST(DisplayRefresher, AWorkersChangesReachTheWindowThreadCoalescedAndTheLastIsShown) {
    // Atomic because the worker writes it while the window thread reads it in the callback.
    std::atomic<int> state{0};
    int shown = -1;
    int refreshes = 0;
    bool onWindowThread = true;
    TDisplayRefresher refresher([&] {
        ++refreshes;
        onWindowThread = onWindowThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        shown = state;
    });
    const int changes = 20000;
    std::thread worker([&] {
        for (int i = 1; i <= changes; ++i) {
            state = i;
            refresher.Request();
        }
    });
    worker.join();
    EXPECT_TRUE(uitest::WaitFor([&] { return shown == changes; })) << "shown: " << shown;
    EXPECT_TRUE(onWindowThread);
    EXPECT_LT(refreshes, changes / 10) << "refreshes are coalesced, not one per change";

    // On the window thread a change is shown at once.
    state = 7;
    refresher.Request();
    EXPECT_EQ(shown, 7);
}
