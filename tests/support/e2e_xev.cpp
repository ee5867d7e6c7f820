/*
 * Runs xev as a child process and counts the events it prints. Each factory starts it and then
 * provokes an event until xev reports one, so that a test acts only once the watcher is listening.
 * If that takes more than ten seconds the watcher is still returned, but not ready, so callers
 * need to check. The server is held by reference and must outlive the watcher.
 */
#include "support/e2e_xev.h"

#include "support/tools.h"
#include "support/x_server.h"

namespace lumivue::test {

XevWatcher XevWatcher::rootMaps(const XServer& server) {
    // Property events are selected only for the readiness probe; substructure brings the map
    // events.
    XevWatcher watcher(server, {"-root", "-event", "substructure", "-event", "property"});
    watcher.ready_ = watcher.waitForRootEvents();
    return watcher;
}

XevWatcher XevWatcher::keyWindow(const XServer& server) {
    XevWatcher watcher(server, {"-name", "e2e-key-watcher", "-geometry", "200x200+20+20", "-event",
                                "keyboard", "-event", "focus"});
    watcher.ready_ = watcher.waitForFocusedWindow();
    return watcher;
}

XevWatcher::XevWatcher(const XServer& server, const QStringList& arguments)
    : server_(server), process_(new QProcess) {
    process_->setProcessEnvironment(server.environment());
    process_->start("xev", arguments);
    process_->waitForStarted(5000);
}

// The source gives up its process pointer, so only one of the two destructors stops and deletes
// the process.
XevWatcher::XevWatcher(XevWatcher&& other) noexcept
    : server_(other.server_), process_(other.process_), output_(std::move(other.output_)),
      ready_(other.ready_) {
    other.process_ = nullptr;
}

XevWatcher::~XevWatcher() {
    if (!process_)
        return;
    stopProcess(*process_);
    delete process_;
}

// Reading drains the pipe, so the text is gathered here and counts run from the start of xev, not
// from the last call.
QByteArray XevWatcher::output() {
    if (process_)
        output_ += process_->readAllStandardOutput();
    return output_;
}

int XevWatcher::count(const QByteArray& event) {
    // The leading newline ties the match to the start of a line, so an event name within a line is
    // not counted.
    return int(output().count("\n" + event + " event"));
}

bool XevWatcher::waitForRootEvents() {
    // A property change on the root window proves that xev's event selection is in place,
    // so no window mapped after this point can be missed.
    return waitUntil(
        [&] {
            // Set again at each poll, because a change made before xev was listening goes
            // unreported.
            runCommand("xprop",
                       {"-root", "-f", "LUMIVUE_E2E_PROBE", "8s", "-set", "LUMIVUE_E2E_PROBE", "1"},
                       server_.environment());
            return count("PropertyNotify") > 0;
        },
        10000, 50);
}

bool XevWatcher::waitForFocusedWindow() {
    QString window;
    const bool found = waitUntil(
        [&] {
            const CommandResult search =
                runCommand("xdotool", {"search", "--onlyvisible", "--name", "^e2e-key-watcher$"},
                           server_.environment());
            // Takes the first match if the search lists several windows; no match leaves it empty
            // and the polling goes on.
            window = QString::fromLatin1(search.output.split('\n').value(0).trimmed());
            return !window.isEmpty();
        },
        10000, 50);
    if (!found)
        return false;
    return waitUntil(
        [&] {
            // Repeated until xev itself reports the focus, since only that shows that keys will
            // reach its window.
            server_.xdotool({"windowfocus", "--sync", window});
            return count("FocusIn") > 0;
        },
        10000, 50);
}

} // namespace lumivue::test
