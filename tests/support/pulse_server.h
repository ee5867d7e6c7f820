#pragma once
// A private PulseAudio server with one null sink "nullsink", and a recorder of what it plays.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace lumivue::test {

class PulseServer {
public:
    // Whether pulseaudio, pactl and parec are installed; tests that need sound skip otherwise.
    static bool available();

    // Starts pulseaudio in the foreground with its socket under `runtimeDir`/pulse and its
    // cookie under `homeDir`; returns once it answers pactl, or with started() false.
    PulseServer(const QString& runtimeDir, const QString& homeDir);
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    bool started() const { return started_; }
    QString failure() const { return failure_; }
    // baseEnvironment() with the runtime directory and home of this server.
    QProcessEnvironment environment() const;
    // The server's socket as PULSE_SERVER names it, for a client whose environment is not
    // environment() (such as the test process itself).
    QByteArray address() const;
    // One line per playback stream (pactl list short sink-inputs); empty when nothing plays.
    QStringList sinkInputs() const;

private:
    QProcess process_;
    QString runtimeDir_;
    QString homeDir_;
    QString failure_;
    bool started_ = false;
};

// Records the monitor of the null sink as 16-bit little-endian stereo at 44100 Hz. The samples
// arrive through Qt events: run them (e.g. with waitUntil) while the sound plays.
class Recorder {
public:
    static constexpr int Rate = 44100;
    static constexpr int BytesPerFrame = 4;

    explicit Recorder(const PulseServer& server);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // parec delivers nothing for about a second after it starts; true once samples flow.
    bool waitUntilRecording(int timeoutMs = 10000);
    // The next `seconds` of what the null sink plays; empty when they are not recorded within
    // `seconds` + 10 s.
    QByteArray recordFromNow(double seconds);

private:
    qint64 frames();

    QProcess process_;
    QByteArray data_;
};

} // namespace lumivue::test
