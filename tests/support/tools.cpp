/*
 * Starts, stops and waits for outside programs on behalf of tests. runCommand blocks until its
 * program ends and falls back on stopProcess at the timeout, while waitUntil and holdsFor keep Qt
 * events running between checks. Long-lived servers combine endWithTheTest before their start with
 * stopProcess at their end.
 */
#include "support/tools.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <sys/prctl.h>

namespace lumivue::test {

CommandResult runCommand(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment, int timeoutMs,
                         const QByteArray& input) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    CommandResult result;
    // A program that cannot be started returns the defaults: not finished, exit code -1, no
    // output.
    if (!process.waitForStarted(timeoutMs))
        return result;
    if (!input.isEmpty())
        process.write(input);
    // Closing the channel gives the program an end of input; one that reads to the end would
    // otherwise wait until the timeout.
    process.closeWriteChannel();
    if (process.waitForFinished(timeoutMs)) {
        // A crash also ends the wait, but does not count as finished.
        result.finished = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
    } else {
        stopProcess(process);
    }
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

bool commandAvailable(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

void endWithTheTest(QProcess& process) {
    // The call runs in the child before the program is executed, and the setting survives that.
    // Linux ties it to the thread that started the child, so that thread must live as long as the
    // process is needed.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void stopProcess(QProcess& process, int terminateMs) {
    if (process.state() == QProcess::NotRunning)
        return;
    if (terminateMs > 0) {
        process.terminate();
        if (process.waitForFinished(terminateMs))
            return;
    }
    process.kill();
    process.waitForFinished(5000);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs, int intervalMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // The condition may have come true during the last wait, so it is checked once more after
        // the deadline.
        if (deadline.hasExpired())
            return condition();
        QTest::qWait(intervalMs);
    }
    return true;
}

bool holdsFor(const std::function<bool()>& condition, int durationMs, int intervalMs) {
    QDeadlineTimer deadline(durationMs);
    while (!deadline.hasExpired()) {
        if (!condition())
            return false;
        QTest::qWait(intervalMs);
    }
    // This final check covers the last interval, and makes a duration of 0 still test once.
    return condition();
}

QProcessEnvironment baseEnvironment() {
    const QProcessEnvironment outer = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment env;
    for (const char* name : {"PATH", "LANG", "LC_ALL", "ASAN_OPTIONS", "LSAN_OPTIONS",
                             "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        // Variables missing outside stay unset instead of becoming empty.
        if (outer.contains(name))
            env.insert(name, outer.value(name));
    }
    if (!env.contains("PATH"))
        env.insert("PATH", "/usr/local/bin:/usr/bin:/bin");
    return env;
}

} // namespace lumivue::test
