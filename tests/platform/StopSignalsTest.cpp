#include "platform/UStopSignals.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <thread>

// The first SIGTERM or SIGINT only asks for a stop; the process goes on to finish its batch.
TEST(StopSignals, TheFirstSignalAsksForAStop) {
    for (int signo : {SIGTERM, SIGINT}) {
        TStopSignals::Reset();
        {
            TStopSignals signals;
            EXPECT_FALSE(TStopSignals::Requested());
            std::raise(signo);
            EXPECT_TRUE(TStopSignals::Requested());
            EXPECT_EQ(TStopSignals::SignalName(), signo == SIGTERM ? "SIGTERM" : "SIGINT");
        }
        EXPECT_TRUE(TStopSignals::Requested()) << "the request outlives the handlers";
    }
    // Nested objects (a workspace around its sessions) keep the handlers until the outer goes.
    TStopSignals::Reset();
    {
        TStopSignals outer;
        { TStopSignals inner; }
        std::raise(SIGTERM);
        EXPECT_TRUE(TStopSignals::Requested());
    }
    TStopSignals::Reset();
    EXPECT_EQ(TStopSignals::SignalName(), "");
}

// A second signal does not wait for the batch.
TEST(StopSignalsDeathTest, ASecondSignalEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TStopSignals::Reset();
            TStopSignals signals;
            std::raise(SIGTERM);
            std::raise(SIGINT);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGINT), "Second stop signal");
}

// A run waiting in a call never reaches its next record: the first signal is passed on at
// once, on a thread of its own, so that the call can be cancelled.
TEST(StopSignals, TheFirstSignalRunsTheStopActionOnTheSignalsOwnThread) {
    TStopSignals::Reset();
    TStopSignals signals;
    std::promise<std::thread::id> ran;
    TStopSignals::TActions actions([&] { ran.set_value(std::this_thread::get_id()); }, {});
    std::raise(SIGTERM);
    std::future<std::thread::id> done = ran.get_future();
    // Only a bound on a hang: the action runs as soon as the thread is scheduled.
    ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_NE(done.get(), std::this_thread::get_id());
    EXPECT_TRUE(TStopSignals::Requested());
    TStopSignals::Reset();
}

TEST(StopSignals, AStopBeforeTheActionsIsPassedOnWhenTheyComeAndOnlyOnce) {
    TStopSignals::Reset();
    TStopSignals signals;
    std::raise(SIGINT);
    std::atomic<int> calls{0};
    std::promise<void> ran;
    {
        TStopSignals::TActions actions(
            [&] {
                if (++calls == 1) ran.set_value();
            },
            {});
        ASSERT_EQ(ran.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
        // The forced end's flag is the same signal's; no second call comes of it.
    }
    EXPECT_EQ(calls, 1);
    TStopSignals::Reset();
}

// Before the second signal ends the program, the run writes what it committed so far.
TEST(StopSignalsDeathTest, ASecondSignalRunsTheForcedEndActionBeforeEnding) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TStopSignals::Reset();
            TStopSignals signals;
            TStopSignals::TActions actions([] {}, [] { std::fputs("committed so far: 42\n", stderr); });
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            // The process ends from the signals' thread; this one would wait in a lock.
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "committed so far: 42(.|\n)*Second stop signal");
}
