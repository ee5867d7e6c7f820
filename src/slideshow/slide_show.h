#pragma once
// The slide show driver: the endless display cycle in Form2.

namespace lumivue {

class App;

// Runs shows until a handler ends the program; a handler's request for a new show starts the
// next one. Returns the exit code of the end.
int RunShows(App& app);
// One show: shows Form2 when needed, builds the catalogue and cycles without end. Leaves only by
// the NewShowRequested or EndRequested that a yield throws.
[[noreturn]] void RunSlideShow(App& app);
// Lays out Picture1 and Picture2 around the centre for the current picture.
void CenterPicture(App& app);
// Waits `seconds` while answering events, also across midnight.
void PauseSeconds(App& app, double seconds);
// Half-to-even rounding to the nearest integer, as the layout needs.
int RoundHalfEven(double value);

} // namespace lumivue
