/*
 * Decides whether the start dialog opens after a logon; the injected or default setting is asked
 * only on the first success.
 */
#include "app/UStartDialogPolicy.h"

#include "app/UAppSettings.h"

TStartDialogPolicy::TStartDialogPolicy(TShowLaunch showLaunch)
    : FShowLaunch(showLaunch ? std::move(showLaunch) : TShowLaunch(&TAppSettings::ShowLaunch)) {}

bool TStartDialogPolicy::ShowAfterLogon(bool loggedOn) {
    if (!loggedOn || FLoggedOnBefore) return false;
    FLoggedOnBefore = true;
    return FShowLaunch();
}
