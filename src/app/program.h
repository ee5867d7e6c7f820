#pragma once
// Program entry and run modes.

namespace lumivue {

class App;

// Refuses a second copy, sets the start values, reads the settings and branches on the command
// line. Returns the process exit code; in saver mode it runs the shows until the program ends.
int Main(App& app);

} // namespace lumivue
