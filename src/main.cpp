// Program entry: build the application object and run it. The process exit code is the
// result of the run, so scripts and schedulers can tell a failed unattended run.
#include "app/UTarnlight.h"
#include "ui/main/UGuiRunner.h"

int main(int argc, char** argv) {
    TQtGuiHost gui;
    return TTarnlight::Main(argc, argv, &gui);
}
