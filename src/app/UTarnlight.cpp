#include "app/UTarnlight.h"

int TTarnlight::Main(int argc, char** argv, TGuiRunner gui) {
    if (argc > 1) return 1;
    return gui(argc, argv);
}
