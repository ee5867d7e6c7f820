#pragma once
// The real lumivue program in a private environment: its own configuration, TEMP and runtime
// directories inside a sandbox, started on a private X server.
#include "support/sandbox.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumivue::test {

class XServer;

// The directories of one saver user: XDG_CONFIG_HOME (CONTROL.INI under lumivue/), TEMP,
// XDG_RUNTIME_DIR (mode 0700), HOME and a picture directory, all inside one sandbox.
class LumivueSandbox {
public:
    LumivueSandbox();

    QString path() const { return sandbox_.path(); }
    QString configHome() const { return sandbox_.path() + "/config"; }
    QString settingsFile() const { return configHome() + "/lumivue/CONTROL.INI"; }
    QString runtimeDir() const { return sandbox_.path() + "/run"; }
    QString tempDir() const { return sandbox_.path() + "/temp"; }
    QString homeDir() const { return sandbox_.path() + "/home"; }
    // An existing, empty picture directory, without the trailing "/".
    QString picturesDir() const { return sandbox_.path() + "/pictures"; }
    // A file of the sandbox; parent directories are created.
    QString file(const QString& relative) const { return sandbox_.file(relative); }

    // Writes CONTROL.INI with one section "Screen Saver.Lumivue" holding `keys` in their order.
    void writeSettings(const QList<QPair<QString, QString>>& keys) const;

    // The program's environment: baseEnvironment() plus these directories, DISPLAY of
    // `server` and the xcb platform.
    QProcessEnvironment environment(const XServer& server) const;

private:
    Sandbox sandbox_;
};

class LumivueProcess {
public:
    // Starts LUMIVUE_BINARY with `arguments` (each one argument of the command line).
    LumivueProcess(const QProcessEnvironment& environment, const QStringList& arguments);
    // Kills the program if it still runs.
    ~LumivueProcess();
    LumivueProcess(const LumivueProcess&) = delete;
    LumivueProcess& operator=(const LumivueProcess&) = delete;

    bool started() const { return started_; }
    qint64 pid() const { return pid_; }
    bool running();
    // The exit code once the program has ended normally within `timeoutMs`; nothing when it
    // still runs or crashed.
    std::optional<int> waitForExit(int timeoutMs = 10000);
    bool crashed() const;
    QByteArray standardError();
    // A description for failure messages: state, exit code and the error output.
    QString report();

private:
    QProcess process_;
    QByteArray stderr_;
    qint64 pid_ = 0;
    bool started_ = false;
};

} // namespace lumivue::test
