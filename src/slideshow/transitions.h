#pragma once
// The entry and exit transitions. Every step ends with one displayed frame (App::YieldFrame).

namespace lumivue {

class App;

inline constexpr int RevealRowsPerStep = 3;
inline constexpr int WipeColumnsPerStep = 2;

void EntrySetUp(App& app, int style);
void EntryMotion(App& app, int style);
void ExitMotion(App& app, int style);
void RevealDown(App& app);
void WipeToBlack(App& app);

} // namespace lumivue
