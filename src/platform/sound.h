#pragma once
// Wave output: one looping sound at a time, with the volume of our own stream.
#include <QString>
#include <cstdint>

namespace lumivue {

inline constexpr uint16_t SND_ASYNC = 1;
inline constexpr uint16_t SND_NODEFAULT = 2;
inline constexpr uint16_t SND_LOOP = 8;

class Sound {
public:
    virtual ~Sound() = default;
    // Number of audio outputs; 0 when there is no sound server.
    virtual int waveOutGetNumDevs() = 0;
    // Plays `path` (a null string stops the sound). Returns at once; a file that cannot be played
    // gives silence. Returns false when nothing was started.
    virtual bool sndPlaySound(const QString& path, uint16_t flags) = 0;
    // Low 16 bits: left channel, high 16 bits: right channel, each 0 to 65535.
    virtual bool waveOutSetVolume(uint16_t device, uint32_t volume) = 0;
};

} // namespace lumivue
