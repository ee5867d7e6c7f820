#include "platform/real_services.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace lumivue {

EffectSound::EffectSound() = default;

EffectSound::~EffectSound() = default;

int EffectSound::waveOutGetNumDevs() {
    return int(QMediaDevices::audioOutputs().size());
}

bool EffectSound::sndPlaySound(const QString& path, uint16_t flags) {
    // A new sound, or none, ends the one playing. The effect itself stays: destroying one while
    // its sample still loads in Qt's loader thread is not safe.
    if (effect_)
        effect_->stop();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable() || waveOutGetNumDevs() == 0)
        return false;
    if (!effect_)
        effect_ = std::make_unique<QSoundEffect>();
    // QSoundEffect plays nothing for a file it cannot decode: there is no default sound.
    effect_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    effect_->setLoopCount((flags & SND_LOOP) ? QSoundEffect::Infinite : 1);
    effect_->setVolume(float(volume_));
    effect_->play();
    return true;
}

bool EffectSound::waveOutSetVolume(uint16_t, uint32_t volume) {
    // Both channels carry the same value; the left one sets the volume of our own stream.
    volume_ = (volume & 0xFFFF) / 65535.0;
    if (effect_)
        effect_->setVolume(float(volume_));
    return true;
}

} // namespace lumivue
