/*
 * Makes a test tone with sox and measures recorded sound as peak, root mean square or stretches of
 * loudness. The samples are interleaved 16-bit values read through one helper. The two amplitude
 * measures take both channels together, whereas the burst search works on stereo frames and
 * converts frame numbers to seconds.
 */
#include "support/audio.h"

#include "support/tools.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace lumivue::test {

namespace {

constexpr int Channels = 2;

// `index` counts samples, not bytes or frames, and must be in range. Copying the bytes avoids
// reading an int16_t from an address that may not be aligned.
int16_t sampleAt(const QByteArray& samples, qsizetype index) {
    int16_t value;
    std::memcpy(&value, samples.constData() + index * 2, 2);
    return value;
}

} // namespace

bool makeToneWave(const QString& path, double toneSeconds, double silenceSeconds,
                  double amplitude) {
    QDir().mkpath(QFileInfo(path).path());
    return runCommand("sox",
                      {"-n", "-r", "44100", "-c", "2", "-b", "16", "-e", "signed", path, "synth",
                       QString::number(toneSeconds), "sine", "440", "vol",
                       QString::number(amplitude), "pad", "0", QString::number(silenceSeconds)})
        .succeeded();
}

double peakAmplitude(const QByteArray& samples) {
    int peak = 0;
    // Widened to int before abs, so -32768 becomes 32768 and gives exactly 1.0.
    for (qsizetype i = 0; i < samples.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(sampleAt(samples, i))));
    return peak / 32768.0;
}

double rmsAmplitude(const QByteArray& samples) {
    const qsizetype count = samples.size() / 2;
    if (count == 0)
        return 0;
    double squares = 0;
    for (qsizetype i = 0; i < count; ++i)
        squares += std::pow(sampleAt(samples, i) / 32768.0, 2);
    return std::sqrt(squares / double(count));
}

QList<Burst> findBursts(const QByteArray& samples, int rate, double threshold,
                        double bridgeSeconds) {
    const qsizetype frames = samples.size() / (2 * Channels);
    // Truncated: a threshold of 0.01 gives 327, so 328 is the quietest loud sample. At 44100 Hz a
    // bridge of 0.02 s is 882 frames.
    const int limit = int(threshold * 32768);
    const qsizetype bridge = qsizetype(bridgeSeconds * rate);
    QList<Burst> bursts;
    qsizetype start = -1, lastLoud = -1;
    for (qsizetype frame = 0; frame < frames; ++frame) {
        bool loud = false;
        for (int channel = 0; channel < Channels; ++channel)
            loud = loud || std::abs(int(sampleAt(samples, frame * Channels + channel))) > limit;
        if (!loud)
            continue;
        // A burst is closed only when the next loud frame turns up too late; a distance of exactly
        // `bridge` still joins.
        if (start >= 0 && frame - lastLoud > bridge) {
            bursts.append({double(start) / rate, double(lastLoud + 1) / rate});
            start = -1;
        }
        if (start < 0)
            start = frame;
        lastLoud = frame;
    }
    // The last burst has no later loud frame to close it. Its end is just after its last loud
    // frame, so trailing silence is not included.
    if (start >= 0)
        bursts.append({double(start) / rate, double(lastLoud + 1) / rate});
    return bursts;
}

} // namespace lumivue::test
