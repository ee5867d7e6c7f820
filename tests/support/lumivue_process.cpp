/*
 * Runs the lumivue binary in directories of its own and keeps track of how it ends. The sandbox
 * creates the directories, writes the settings file and builds an environment pointing at them;
 * the process object starts the binary with that environment, gathers its error output and stops
 * it on destruction.
 */
#include "support/lumivue_process.h"

#include "support/tools.h"
#include "support/x_server.h"

#include <QDir>
#include <QFile>

namespace lumivue::test {

LumivueSandbox::LumivueSandbox() {
    for (const QString& dir :
         {configHome() + "/lumivue", runtimeDir(), tempDir(), homeDir(), picturesDir()})
        QDir().mkpath(dir);
    // The XDG specification demands a runtime directory that only its owner can access.
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Each call rewrites the whole file, so keys from an earlier call do not survive.
void LumivueSandbox::writeSettings(const QList<QPair<QString, QString>>& keys) const {
    QByteArray text = "[Screen Saver.Lumivue]\n";
    for (const auto& [key, value] : keys)
        text += key.toUtf8() + "=" + value.toUtf8() + "\n";
    QFile out(settingsFile());
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(text);
}

QProcessEnvironment LumivueSandbox::environment(const XServer& server) const {
    // Starts from the server's environment and then replaces the user directories, so those
    // entries win.
    QProcessEnvironment env = server.environment();
    env.insert("HOME", homeDir());
    env.insert("XDG_CONFIG_HOME", configHome());
    env.insert("XDG_RUNTIME_DIR", runtimeDir());
    env.insert("TEMP", tempDir());
    env.insert("TMPDIR", tempDir());
    env.insert("QT_QPA_PLATFORM", "xcb");
    return env;
}

LumivueProcess::LumivueProcess(const QProcessEnvironment& environment,
                               const QStringList& arguments) {
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(environment.value("HOME", QDir::tempPath()));
    process_.start(LUMIVUE_BINARY, arguments);
    started_ = process_.waitForStarted(5000);
    // Kept because QProcess reports 0 once the program has ended, and report() still needs the
    // number.
    pid_ = process_.processId();
}

LumivueProcess::~LumivueProcess() {
    stopProcess(process_);
}

bool LumivueProcess::running() {
    // A zero wait lets QProcess notice an exit without a running event loop.
    process_.waitForFinished(0);
    return process_.state() != QProcess::NotRunning;
}

std::optional<int> LumivueProcess::waitForExit(int timeoutMs) {
    // waitForFinished returns false for a process that has already ended, so the state is checked
    // first.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs))
        return {};
    if (process_.exitStatus() != QProcess::NormalExit)
        return {};
    return process_.exitCode();
}

bool LumivueProcess::crashed() const {
    return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::CrashExit;
}

QByteArray LumivueProcess::standardError() {
    // Each read drains the channel; gathering the text lets repeated reports show all of it.
    stderr_ += process_.readAllStandardError();
    return stderr_;
}

QString LumivueProcess::report() {
    QString state;
    // Must come first: running() refreshes the state that crashed() reads.
    if (running())
        state = "still running";
    else if (crashed())
        state = "crashed";
    else
        state = QString("exited with code %1").arg(process_.exitCode());
    // State and error text are filled in by one arg() call, so a percent sign followed by a digit
    // in the output is not taken for a placeholder.
    return QString("lumivue (pid %1) %2; stderr:\n%3")
        .arg(pid_)
        .arg(state, QString::fromLocal8Bit(standardError()));
}

} // namespace lumivue::test
