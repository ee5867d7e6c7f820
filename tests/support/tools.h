#pragma once
// Running outside programs from tests (encoders, servers, X clients, lock holders), and waiting
// for the conditions they bring about.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace lumivue::test {

struct CommandResult {
    bool finished = false; // started and ended by itself within the time allowed
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
    bool succeeded() const { return finished && exitCode == 0; }
};

// Runs `program` (looked up in PATH) with `arguments` in `environment`, writes `input` to its
// standard input and waits at most `timeoutMs` for it; a program still running then is killed
// and reported as not finished, with what it wrote until then.
CommandResult
runCommand(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           int timeoutMs = 30000, const QByteArray& input = {});

// Whether `program` can be found in PATH.
bool commandAvailable(const QString& program);

// Makes `process`, started after this call, receive SIGTERM when the test process dies without
// stopping it, so that a crashed or killed test leaves no server behind.
void endWithTheTest(QProcess& process);

// Ends `process` if it still runs, and waits for it: asks it to terminate first when
// `terminateMs` > 0, and kills it when it has not ended within that time.
void stopProcess(QProcess& process, int terminateMs = 0);

// Polls `condition` every `intervalMs`, running Qt events in between (so that QProcess objects
// keep reading their output), until it holds or `timeoutMs` have passed. Returns its last value.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs, int intervalMs = 20);

// Holds for the whole of `durationMs`: false as soon as `condition` fails once.
bool holdsFor(const std::function<bool()>& condition, int durationMs, int intervalMs = 20);

// A minimal environment for the servers and programs a test starts: PATH, the locale and the
// sanitizer options of the test run, nothing of the user's session.
QProcessEnvironment baseEnvironment();

} // namespace lumivue::test
