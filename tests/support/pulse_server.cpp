/*
 * Runs PulseAudio as a foreground child process and captures what its null sink plays through
 * parec. The daemon, pactl and the recorder get the same environment from PulseServer, which is
 * how they meet at one socket. A Recorder needs a started server; its waits poll frames(), which
 * moves parec's output into one growing buffer that recordings are cut from.
 */
#include "support/pulse_server.h"

#include "support/tools.h"

#include <QFile>

namespace lumivue::test {

bool PulseServer::available() {
    return commandAvailable("pulseaudio") && commandAvailable("pactl") && commandAvailable("parec");
}

PulseServer::PulseServer(const QString& runtimeDir, const QString& homeDir)
    : runtimeDir_(runtimeDir), homeDir_(homeDir) {
    process_.setProcessEnvironment(environment());
    process_.setStandardOutputFile(QProcess::nullDevice());
    // This has to precede start(), because the modifier runs in the child while it is being
    // launched.
    endWithTheTest(process_);
    // As root pulseaudio only warns; -n skips the default script so that the null sink is the
    // one sink, and no module restores volumes from an earlier run.
    process_.start("pulseaudio", {"--daemonize=no", "--exit-idle-time=-1", "--system=no",
                                  "--realtime=no", "--high-priority=no", "--log-target=stderr",
                                  "-n", "--load=module-null-sink sink_name=nullsink",
                                  "--load=module-native-protocol-unix"});
    if (!process_.waitForStarted(5000)) {
        failure_ = "pulseaudio did not start: " + process_.errorString();
        return;
    }
    // A running process may not have opened its socket yet, so readiness means that pactl gets an
    // answer. pactl is run only while the daemon is alive.
    started_ = waitUntil(
        [&] {
            return process_.state() == QProcess::Running &&
                   runCommand("pactl", {"info"}, environment(), 5000).succeeded();
        },
        15000, 50);
    if (!started_)
        failure_ = "pulseaudio does not answer: " + process_.readAllStandardError();
}

PulseServer::~PulseServer() {
    stopProcess(process_, 5000);
}

QProcessEnvironment PulseServer::environment() const {
    QProcessEnvironment env = baseEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtimeDir_);
    env.insert("HOME", homeDir_);
    return env;
}

QByteArray PulseServer::address() const {
    return "unix:" + QFile::encodeName(runtimeDir_ + "/pulse/native");
}

QStringList PulseServer::sinkInputs() const {
    const CommandResult list = runCommand("pactl", {"list", "short", "sink-inputs"}, environment());
    // The output ends in a newline; skipping empty parts keeps that from counting as a stream.
    return QString::fromLocal8Bit(list.output).split('\n', Qt::SkipEmptyParts);
}

Recorder::Recorder(const PulseServer& server) {
    process_.setProcessEnvironment(server.environment());
    process_.start("parec", {"-d", "nullsink.monitor", "--format=s16le",
                             QString("--rate=%1").arg(Rate), "--channels=2", "--latency-msec=20"});
    process_.waitForStarted(5000);
}

Recorder::~Recorder() {
    stopProcess(process_);
}

bool Recorder::waitUntilRecording(int timeoutMs) {
    return waitUntil([&] { return frames() > 0; }, timeoutMs);
}

// Takes over what has arrived and counts whole frames: 10 bytes are 2 frames. The buffer is never
// trimmed, so frame positions taken earlier stay valid.
qint64 Recorder::frames() {
    data_ += process_.readAllStandardOutput();
    return data_.size() / BytesPerFrame;
}

// Starts at the frames received so far. Half a second is 22050 frames, or 88200 bytes; output
// beyond that stays in the buffer and is cut off by mid().
QByteArray Recorder::recordFromNow(double seconds) {
    const qint64 from = frames();
    const qint64 count = qint64(seconds * Rate);
    if (!waitUntil([&] { return frames() >= from + count; }, int(seconds * 1000) + 10000))
        return {};
    return data_.mid(from * BytesPerFrame, count * BytesPerFrame);
}

} // namespace lumivue::test
