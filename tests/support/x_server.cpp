/*
 * Runs one Xvfb child process for the lifetime of the object and drives it with command-line
 * clients. The constructor blocks until the server reports its display number; display_ is filled
 * only then, so it doubles as the started flag, and otherwise failure_ holds the reason.
 * Screenshots, input and window queries each launch a separate process with environment(), so
 * results are snapshots, and failures come back as null, empty or false values.
 */
#include "support/x_server.h"

#include "support/tools.h"

#include <QDeadlineTimer>
#include <QMap>

namespace lumivue::test {

XServer::XServer(QSize size, const QStringList& extraArguments) : size_(size) {
    const QString screen = QString("%1x%2x24").arg(size.width()).arg(size.height());
    // -displayfd 1: the server picks a free display and writes its number to our pipe once it
    // accepts connections. -noreset keeps the server's state when the last client leaves.
    process_.setProcessEnvironment(baseEnvironment());
    endWithTheTest(process_);
    const QStringList arguments = QStringList{"-displayfd", "1",   "-screen",  "0",  screen,
                                              "-nolisten",  "tcp", "-noreset", "-wr"} +
                                  extraArguments;
    process_.start("Xvfb", arguments);
    if (!process_.waitForStarted(5000)) {
        failure_ = "Xvfb did not start: " + process_.errorString();
        return;
    }
    QDeadlineTimer deadline(15000);
    QByteArray number;
    // The number may arrive in pieces, so only the newline proves it complete: "1" could be the
    // start of "12\n". A server that exits early ends the wait before the 15 seconds are up.
    while (!number.contains('\n') && !deadline.hasExpired() &&
           process_.state() == QProcess::Running) {
        process_.waitForReadyRead(int(deadline.remainingTime()));
        number += process_.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        failure_ = "Xvfb gave no display number: " + process_.readAllStandardError();
        return;
    }
    display_ = ":" + QString::fromLatin1(number.trimmed());
}

XServer::~XServer() {
    stopProcess(process_, 5000);
}

QProcessEnvironment XServer::environment() const {
    QProcessEnvironment env = baseEnvironment();
    env.insert("DISPLAY", display_);
    return env;
}

QImage XServer::screenshot() const {
    const CommandResult shot =
        runCommand("import", {"-window", "root", "-depth", "8", "ppm:-"}, environment());
    if (!shot.succeeded())
        return {};
    return QImage::fromData(shot.output, "PPM").convertToFormat(QImage::Format_RGB32);
}

bool XServer::xdotool(const QStringList& arguments) const {
    return runCommand("xdotool", arguments, environment()).succeeded();
}

bool XServer::moveTo(int x, int y) const {
    return xdotool({"mousemove", QString::number(x), QString::number(y)});
}

QList<XWindow> XServer::visibleWindows(qint64 pid) const {
    const CommandResult found = runCommand(
        "xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}, environment());
    QList<XWindow> windows;
    for (const QByteArray& id : found.output.split('\n')) {
        // Output that ends in a newline splits into a last empty piece, and empty output into a
        // single one, so no matches gives an empty list.
        if (id.trimmed().isEmpty())
            continue;
        const CommandResult geometry = runCommand(
            "xdotool", {"getwindowgeometry", "--shell", QString::fromLatin1(id.trimmed())},
            environment());
        QMap<QByteArray, int> values;
        for (const QByteArray& line : geometry.output.split('\n')) {
            const int equals = line.indexOf('=');
            // Keeps only lines with a name before the equals sign: "WIDTH=1280" stores 1280 under
            // WIDTH.
            if (equals > 0)
                values[line.left(equals)] = line.mid(equals + 1).toInt();
        }
        // A window can close after the search listed it; its geometry query then fails and it is
        // left out.
        if (geometry.succeeded())
            windows.append({QString::fromLatin1(id.trimmed()),
                            QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"])});
    }
    return windows;
}

std::optional<XWindow> XServer::fullScreenWindow(qint64 pid) const {
    const QRect screen(QPoint(0, 0), size_);
    for (const XWindow& window : visibleWindows(pid)) {
        // The match is exact: on a 1280x720 screen, a window of that size at (0, 1) does not
        // count.
        if (window.geometry == screen)
            return window;
    }
    return {};
}

QString XServer::cursorState() const {
    const CommandResult probe = runCommand(LUMIVUE_CURSOR_PROBE, {}, environment());
    if (!probe.succeeded())
        return {};
    return QString::fromLatin1(probe.output.split(' ').value(0).trimmed());
}

XServer::Grabs XServer::grabs() const {
    const CommandResult probe = runCommand(LUMIVUE_CURSOR_PROBE, {"grabs"}, environment());
    Grabs grabs;
    const QList<QByteArray> words = probe.output.simplified().split(' ');
    // The states are the second and fourth words. On any other output probed stays false, which
    // separates "unknown" from "not grabbed".
    if (!probe.succeeded() || words.size() != 4)
        return grabs;
    grabs.probed = true;
    grabs.keyboard = words[1] == "grabbed";
    grabs.pointer = words[3] == "grabbed";
    return grabs;
}

} // namespace lumivue::test
