#pragma once

#include <functional>

// When the start dialog opens by itself: once per run, right after the run's first
// successful logon, and only when the user has not asked not to see it. The main window
// asks after every logon attempt; showing it on request ("Select Task") needs no policy.
class TStartDialogPolicy {
public:
    // Whether the setting allows the dialog at start; by default the program's setting.
    using TShowLaunch = std::function<bool()>;

    explicit TStartDialogPolicy(TShowLaunch showLaunch = {});

    // loggedOn: both sides are connected after the attempt. True when the dialog should be
    // shown now; later logons of the run (after a log off) never show it again, even when
    // the first one did not because of the setting.
    bool ShowAfterLogon(bool loggedOn);

private:
    TShowLaunch FShowLaunch;
    bool FLoggedOnBefore = false;
};
