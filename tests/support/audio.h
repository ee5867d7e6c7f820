#pragma once
// Test sounds made with sox, and measurements of recorded 16-bit stereo samples.
#include <QByteArray>
#include <QList>
#include <QString>

namespace lumivue::test {

// Writes a 16-bit stereo 44100 Hz wave file: a 440 Hz tone of `toneSeconds` at `amplitude`
// (1.0 = full scale), then `silenceSeconds` of silence. True when sox succeeded.
bool makeToneWave(const QString& path, double toneSeconds, double silenceSeconds, double amplitude);

// The largest absolute sample, 1.0 = full scale.
double peakAmplitude(const QByteArray& samples);
// The root mean square of the samples, 1.0 = full scale: about 0.35 for a tone at half scale.
double rmsAmplitude(const QByteArray& samples);

// A stretch of sound, in seconds from the start of the samples.
struct Burst {
    double start = 0;
    double end = 0;
};

// The stretches whose samples exceed `threshold` (of full scale); quieter gaps shorter than
// `bridgeSeconds` (the zero crossings of the tone) do not split a stretch.
QList<Burst> findBursts(const QByteArray& samples, int rate, double threshold = 0.01,
                        double bridgeSeconds = 0.02);

} // namespace lumivue::test
