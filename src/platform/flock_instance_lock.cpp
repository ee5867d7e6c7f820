/*
 * Lets one instance run per user and display, by holding an flock on a file for as long as the
 * object lives.
 */
#include "platform/real_services.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lumivue {

namespace {

// ":0", ":0.0" and "unix:0" name the same display: the screen number is left out.
QString displayName() {
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("none");
    // Looking for the dot after the last colon leaves dots in a host name alone: "unix:0.0"
    // becomes "unix:0", then ":0".
    const qsizetype colon = display.lastIndexOf(u':');
    const qsizetype dot = display.indexOf(u'.', colon + 1);
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    if (display.startsWith(QStringLiteral("unix:")))
        display.remove(0, 4);
    // Replacing slashes, among others, keeps the result a single file name.
    for (QChar& c : display) {
        if (!c.isLetterOrNumber() && c != u':' && c != u'.' && c != u'-')
            c = u'_';
    }
    return display;
}

} // namespace

FlockInstanceLock::~FlockInstanceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

QString FlockInstanceLock::defaultPath(const Environment& environment) {
    QString directory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!directory.startsWith(u'/'))
        directory = environment.tempDirectory();
    return QStringLiteral("%1/lumivue-%2-%3.lock")
        .arg(directory)
        .arg(::getuid())
        .arg(displayName());
}

bool FlockInstanceLock::tryAcquire() {
    // A second open and flock here would conflict with our own lock and look like another
    // instance.
    if (fd_ >= 0)
        return true;
    const QByteArray name = QFile::encodeName(path_);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a lock held elsewhere refuses the start; a file that cannot be opened does not.
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return true;
    }
    // Taken before close, which may change errno.
    const bool heldByAnother = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldByAnother;
}

} // namespace lumivue
