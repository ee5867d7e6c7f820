#pragma once
// The small system operations that frame a saver run, and StopSaver.
class QWidget;

namespace lumivue {

class App;

bool IsSaverActive(App& app);
void SetSaverActive(App& app, bool active);
// Raise the pointer display count until it is 0 or more (at least one step).
void ShowPointer(App& app);
// Lower the pointer display count until it is below 0 (at least one step).
void HidePointer(App& app);
void MakeSystemModal(App& app, QWidget* window);
void RestoreSystemPalette(App& app);
// Handles every stop request: ends the program (through the shutdown steps), shows the unlock
// prompt, or returns so that the interrupted show carries on.
void StopSaver(App& app);

} // namespace lumivue
