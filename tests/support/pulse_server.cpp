#include "support/pulse_server.h"

#include "support/e2e_tools.h"

namespace lumivue::test {

bool PulseServer::available() {
    return commandAvailable("pulseaudio") && commandAvailable("pactl") && commandAvailable("parec");
}

PulseServer::PulseServer(const QString& runtimeDir, const QString& homeDir)
    : runtimeDir_(runtimeDir), homeDir_(homeDir) {
    process_.setProcessEnvironment(environment());
    process_.setStandardOutputFile(QProcess::nullDevice());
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
    started_ = waitUntil(
        [&] {
            return process_.state() == QProcess::Running &&
                   runCommand("pactl", {"info"}, environment(), 5000).ok();
        },
        15000, 50);
    if (!started_)
        failure_ = "pulseaudio does not answer: " + process_.readAllStandardError();
}

PulseServer::~PulseServer() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QProcessEnvironment PulseServer::environment() const {
    QProcessEnvironment env = baseEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtimeDir_);
    env.insert("HOME", homeDir_);
    return env;
}

QStringList PulseServer::sinkInputs() const {
    const CommandResult list = runCommand("pactl", {"list", "short", "sink-inputs"}, environment());
    return QString::fromLocal8Bit(list.out).split('\n', Qt::SkipEmptyParts);
}

Recorder::Recorder(const PulseServer& server) {
    process_.setProcessEnvironment(server.environment());
    process_.start("parec", {"-d", "nullsink.monitor", "--format=s16le",
                             QString("--rate=%1").arg(Rate), "--channels=2", "--latency-msec=20"});
    process_.waitForStarted(5000);
}

Recorder::~Recorder() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(2000);
}

void Recorder::collect() {
    data_ += process_.readAllStandardOutput();
}

bool Recorder::waitUntilRecording(int timeoutMs) {
    return waitUntil([&] { return frames() > 0; }, timeoutMs);
}

qint64 Recorder::frames() {
    collect();
    return data_.size() / BytesPerFrame;
}

QByteArray Recorder::framesAfter(qint64 fromFrame, qint64 count, int timeoutMs) {
    if (!waitUntil([&] { return frames() >= fromFrame + count; }, timeoutMs))
        return {};
    return data_.mid(fromFrame * BytesPerFrame, count * BytesPerFrame);
}

} // namespace lumivue::test
