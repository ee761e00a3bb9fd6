#include "platform/UStopSignals.h"

#include <csignal>
#include <gtest/gtest.h>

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
