#pragma once

// Placeholder entry until the application object chain lands.
class TTarnlight {
public:
    using TGuiRunner = int (*)(int argc, char** argv);
    static int Main(int argc, char** argv, TGuiRunner gui);
};
