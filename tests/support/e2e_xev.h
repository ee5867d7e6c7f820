#pragma once
// Watchers built on xev: which windows get mapped on the screen, and which keys another client's
// window receives.
#include <QByteArray>
#include <QProcess>
#include <QString>

namespace lumivue::test {

class XServer;

class XevWatcher {
public:
    // Watches the root window for windows being mapped (xev -root -event substructure).
    static XevWatcher rootMaps(const XServer& server);
    // A small window of another client that reports the keys it receives; it is given the input
    // focus once it is up.
    static XevWatcher keyWindow(const XServer& server);

    XevWatcher(XevWatcher&& other) noexcept;
    ~XevWatcher();

    // True once xev is listening: it has shown that it receives the events it asked for.
    bool ready() const { return ready_; }
    // How often xev reported an event named `event` (e.g. "MapNotify", "KeyPress").
    int count(const QByteArray& event);
    QByteArray output();

private:
    XevWatcher(const XServer& server, const QStringList& arguments);
    bool waitForRootEvents();
    bool waitForFocusedWindow();

    const XServer& server_;
    QProcess* process_;
    QByteArray output_;
    bool ready_ = false;
};

} // namespace lumivue::test
