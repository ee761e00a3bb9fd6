/*
 * Checks when the start dialog is offered after a logon. The policy gets a callable that says
 * whether the launch dialog is wanted, and each case feeds a series of logon results and compares
 * each ShowAfterLogon answer. The default policy is checked against the stored setting instead.
 */
#include "app/UAppSettings.h"
#include "app/UStartDialogPolicy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

TEST(StartDialogPolicy, OnceAfterTheFirstSuccessfulLogonUnlessSwitchedOff) {
    const struct {
        const char* what;
        bool showLaunch;
        std::vector<bool> logons;     // result of each logon attempt, in order
        std::vector<bool> expected;   // whether the dialog shows after each
    } cases[] = {
        {"first logon succeeds", true, {true}, {true}},
        {"never twice in a run", true, {true, false, true, true}, {true, false, false, false}},
        {"failed logons wait for the first success", true, {false, false, true, true}, {false, false, true, false}},
        {"switched off", false, {true}, {false}},
        {"switched off, then on after the first logon", false, {true, true}, {false, false}},
        {"no logon, no dialog", true, {false, false}, {false, false}},
    };
    for (const auto& c : cases) {
        bool showLaunch = c.showLaunch;
        // The lambda captures showLaunch by reference, so setting it to true after the first call
        // reaches the policy. The "switched off, then on" case shows that a first successful logon
        // passed without the dialog is not made up for later.
        TStartDialogPolicy policy([&] { return showLaunch; });
        for (size_t i = 0; i < c.logons.size(); ++i) {
            EXPECT_EQ(policy.ShowAfterLogon(c.logons[i]), c.expected[i]) << c.what << ", logon " << i + 1;
            showLaunch = true;
        }
    }
}

TEST(StartDialogPolicy, FollowsTheStoredSettingByDefault) {
    testsupport::TempHome home;
    TAppSettings::SetNotShowLaunch(true);
    // Each policy here is built fresh, so its once-per-run state starts empty and only the stored
    // NotShowLaunch flag decides.
    EXPECT_FALSE(TStartDialogPolicy().ShowAfterLogon(true));
    TAppSettings::SetNotShowLaunch(false);
    EXPECT_TRUE(TStartDialogPolicy().ShowAfterLogon(true));
}
