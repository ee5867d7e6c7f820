#pragma once
// The looping wave sound of a saver run.

namespace lumivue {

class App;

// Counts the audio outputs and, when there is one and the sound is switched on, loops
// SNDDIR + SoundFil at Volume. Failing steps are skipped.
void StartSound(App& app);
// Stops the playing sound.
void StopSound(App& app);

} // namespace lumivue
