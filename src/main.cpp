#include "app/run.h"

// Marks the executable as a screen saver; `readelf -p .scrnsave lumivue` shows it.
[[gnu::used, gnu::section(".scrnsave")]] static const char ModuleDescription[] = "SCRNSAVE Lumivue";

int main(int argc, char** argv) {
    return lumivue::runLumivue(argc, argv);
}
