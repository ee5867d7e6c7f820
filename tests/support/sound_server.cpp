/*
 * Starts a PulseAudio daemon, points this process at it and measures what its null sink plays.
 * PULSE_SERVER is set only once the daemon is up, and the destructor finds the daemon again
 * through its pid file. A recording passes from parec into a raw file, from there through sox, and
 * sox's text is parsed into a hash. The socket, pid file, log and recording share one directory.
 */
#include "support/sound_server.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <csignal>

namespace lumivue::test {

PrivateSoundServer::PrivateSoundServer() {
    QProcess daemon;
    daemon.setProcessEnvironment(environment());
    // An idle server (after a crashed test) ends by itself.
    daemon.start("pulseaudio", {"--daemonize=yes", "--exit-idle-time=30", "-n",
                                "--load=module-null-sink sink_name=nullsink",
                                "--load=module-native-protocol-unix", "--use-pid-file=yes",
                                "--log-target=file:" + directory_.file("pulse.log")});
    // With --daemonize=yes the launched process ends once the daemon has started up, so exit code
    // 0 means that the server is ready.
    running_ = daemon.waitForFinished(20000) && daemon.exitStatus() == QProcess::NormalExit &&
               daemon.exitCode() == 0;
    if (running_)
        server_ = std::make_unique<ScopedEnvironmentVariable>(
            "PULSE_SERVER", ("unix:" + directory_.file("pulse/native")).toUtf8());
}

PrivateSoundServer::~PrivateSoundServer() {
    if (!running_)
        return;
    // The daemon removes its files as it ends: wait for it before the directory goes.
    QFile pidFile(directory_.file("pulse/pid"));
    // A missing or unreadable number becomes 0. Values of 0 or below must not reach kill(), which
    // would signal whole process groups.
    const pid_t pid =
        pidFile.open(QIODevice::ReadOnly) ? pid_t(pidFile.readAll().trimmed().toInt()) : 0;
    if (pid <= 0 || ::kill(pid, SIGTERM) != 0)
        return;
    // The daemon has detached and is no child to wait for, so signal 0 probes whether it still
    // exists, for at most 100 times 50 ms, or 5 s.
    for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i)
        QThread::msleep(50);
}

QProcessEnvironment PrivateSoundServer::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", directory_.path());
    environment.insert("HOME", directory_.path());
    // PULSE_SERVER would take precedence over the socket under XDG_RUNTIME_DIR.
    environment.remove("PULSE_SERVER");
    return environment;
}

QHash<QString, double> PrivateSoundServer::recordStatistics(double seconds) const {
    const QString raw = directory_.file("recording.raw");
    QProcess recorder;
    recorder.setProcessEnvironment(environment());
    recorder.setStandardOutputFile(raw);
    recorder.start("parec", {"-d", "nullsink.monitor", "--format=s16le", "--rate=44100",
                             "--channels=2", "--latency-msec=20"});
    if (!recorder.waitForStarted(5000))
        return {};
    // parec takes a second or two before it delivers anything. The event loop runs meanwhile:
    // Qt Multimedia feeds its streams from it.
    QFile recording(raw);
    if (!QTest::qWaitFor([&] { return recording.size() > 0; }, 10000))
        return {};
    QTest::qWait(int(seconds * 1000));
    // parec records until it is stopped; waiting for its end completes the file before sox reads
    // it.
    recorder.terminate();
    recorder.waitForFinished(5000);

    QProcess sox;
    // Raw samples have no header, so the format repeats what parec was told. The -n discards the
    // audio output, and stat prints its results to standard error.
    sox.start("sox", {"-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2", raw, "-n",
                      "stat"});
    if (!sox.waitForFinished(20000))
        return {};
    // "Maximum amplitude:     0.250000"
    QHash<QString, double> statistics;
    static const QRegularExpression line(R"(^([A-Za-z ()]+?):\s+(-?[0-9.]+)\s*$)",
                                         QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(sox.readAllStandardError());
    for (auto match = line.globalMatch(text); match.hasNext();) {
        // Runs of spaces in a name shrink to one, so the keys don't depend on sox's column
        // alignment. Lines without a single plain number after the colon are skipped.
        const auto found = match.next();
        statistics.insert(found.captured(1).simplified(), found.captured(2).toDouble());
    }
    return statistics;
}

} // namespace lumivue::test
