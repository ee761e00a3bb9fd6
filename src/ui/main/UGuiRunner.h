#pragma once

// Starts the window mode: creates the Qt application and the main window and runs the
// event loop until the main window closes. Returns the loop's exit code.
int RunTarnlightGui(int argc, char** argv);
