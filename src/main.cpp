#include "app/run.h"

// Marks the executable as a screen saver and names its module; `readelf -p .scrnsave lumivue`
// and `readelf -p .modname lumivue` show them.
[[gnu::used, gnu::section(".scrnsave")]] static const char ModuleDescription[] = "SCRNSAVE Lumivue";
[[gnu::used, gnu::section(".modname")]] static const char ModuleNameMark[] = "LUMIVUE";

int main(int argc, char** argv) {
    return lumivue::runLumivue(argc, argv);
}
