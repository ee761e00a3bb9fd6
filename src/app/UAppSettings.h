#pragma once

// The start-dialog flag, kept as the text value "NotShowLaunch" under
// "Software\Velmora\Tarnlight" in the per-user store (-1 true, 0 false).
class TAppSettings {
public:
    // Reads the value; a missing one is created empty and counts as false.
    static void Load();
    static bool ShowLaunch() { return !FNotShowLaunch; }
    static void SetNotShowLaunch(bool notShow);

private:
    static bool FNotShowLaunch;
};
