#include "app/sound_control.h"

#include "app/app.h"

namespace lumivue {

namespace {

constexpr uint16_t LoopFlags = SND_ASYNC | SND_NODEFAULT | SND_LOOP;

// Both channels get the low 16 bits of Volume as a bit pattern, so 32768..65534 stay as they are.
uint32_t bothChannels(int32_t volume) {
    const uint32_t channel = uint16_t(volume);
    return channel | channel << 16;
}

// The directory and the name joined as stored, without a separator. Never null: a null name
// would ask the player to stop instead of playing (nothing, when the name is empty).
QString soundFilePath(const Settings& settings) {
    QString path = settings.SNDDIR + settings.SoundFil;
    if (path.isNull())
        path = QLatin1String("");
    return path;
}

} // namespace

void StartSound(App& app) {
    Sound& sound = app.platform.sound;
    app.state.WaveDeviceCount = int16_t(sound.waveOutGetNumDevs());
    if (app.state.WaveDeviceCount <= 0 || app.settings().SoundFlag <= 0)
        return;
    sound.sndPlaySound(soundFilePath(app.settings()), LoopFlags);
    sound.waveOutSetVolume(0, bothChannels(app.settings().Volume));
}

void StopSound(App& app) {
    app.platform.sound.sndPlaySound(QString(), SND_ASYNC);
}

} // namespace lumivue
