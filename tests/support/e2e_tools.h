#pragma once
// Running the command-line tools that the end-to-end tests drive, and waiting for conditions.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace lumivue::test {

struct CommandResult {
    bool finished = false; // false when the tool could not start or outlived its deadline
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool ok() const { return finished && exitCode == 0; }
};

// Runs `program` with `arguments` in `environment` and waits at most `timeoutMs` for it; a tool
// that outlives its deadline is killed. `input` is written to its standard input.
CommandResult
runCommand(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           int timeoutMs = 10000, const QByteArray& input = {});

// Whether `program` can be found on the PATH.
bool commandAvailable(const QString& program);

// Polls `condition` every `intervalMs`, running Qt events in between (so that QProcess objects
// keep reading their output), until it holds or `timeoutMs` have passed. Returns its last value.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs, int intervalMs = 20);

// Holds for the whole of `durationMs`: false as soon as `condition` fails once.
bool holdsFor(const std::function<bool()>& condition, int durationMs, int intervalMs = 20);

// A minimal environment for the processes a test starts: PATH, the locale and the sanitizer
// options of the test run, nothing of the user's session.
QProcessEnvironment baseEnvironment();

} // namespace lumivue::test
