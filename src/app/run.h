#pragma once
// Builds the real platform and runs the program; all that main() does.

namespace lumivue {

int runLumivue(int argc, char** argv);

} // namespace lumivue
