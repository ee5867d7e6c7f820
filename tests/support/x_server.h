#pragma once
// A private X server (Xvfb) for one test, with the client tools the tests use on it: screenshots,
// input through xdotool, window queries and the cursor probe.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumivue::test {

struct XWindow {
    QString id;
    QRect geometry;
};

class XServer {
public:
    // Starts Xvfb on a free display (chosen by the server itself, so parallel runs never clash)
    // with one screen of `size` at 24 bits and a white root window, so that black means ours.
    // `extraArguments` go to Xvfb as well (e.g. "-s", "0" switches its screen saver off).
    explicit XServer(QSize size = {1280, 720}, const QStringList& extraArguments = {});
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool started() const { return !display_.isEmpty(); }
    // Why the server did not start, for the test's message.
    QString failure() const { return failure_; }
    QString display() const { return display_; }
    QSize size() const { return size_; }
    // baseEnvironment() with DISPLAY set to this server.
    QProcessEnvironment environment() const;

    // The whole screen as ImageMagick's import sees it, in QImage::Format_RGB32; null on failure.
    QImage screenshot() const;

    // xdotool with `arguments`; true when it succeeded.
    bool xdotool(const QStringList& arguments) const;
    bool key(const QString& keys) const { return xdotool({"key", keys}); }
    bool click(int button = 1) const { return xdotool({"click", QString::number(button)}); }
    bool moveTo(int x, int y) const;

    // The viewable top-level windows whose _NET_WM_PID is `pid`.
    QList<XWindow> visibleWindows(qint64 pid) const;
    // A viewable window of `pid` that covers the whole screen, if there is one.
    std::optional<XWindow> fullScreenWindow(qint64 pid) const;
    // Whether the current cursor image is blank, as the XFixes probe reports it: "hidden",
    // "visible", or empty when the probe failed.
    QString cursorState() const;
    // Whether another client holds the keyboard grab, and the pointer grab (the probe tries
    // to grab them itself and lets go at once).
    struct Grabs {
        bool probed = false;
        bool keyboard = false;
        bool pointer = false;
    };
    Grabs grabs() const;

private:
    QProcess process_;
    QString display_;
    QString failure_;
    QSize size_;
};

} // namespace lumivue::test
