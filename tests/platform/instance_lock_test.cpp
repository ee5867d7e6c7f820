/*
 * Checks that only one holder at a time gets the lock on a file, and which file that is. The lock
 * is tried from a second object in this process and, through flock(1), from other processes. It
 * ends with its holder, whether the object is destroyed or the process is killed, so a file left
 * behind does not block the next start. The path is put together from the runtime directory, the
 * user id and the display.
 */
#include "platform/fake_platform.h"
#include "platform/real_services.h"
#include "support/sandbox.h"
#include "support/scoped_environment.h"
#include "support/tools.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace lumivue {
namespace {

// util-linux's flock(1) asks for the same lock from another process: exit 1 while it is held.
bool anotherProcessCanLock(const QString& path) {
    // Runs "true" under the lock, so a successful probe gives the lock back as soon as the command
    // ends.
    return test::runCommand("flock", {"--nonblock", "--conflict-exit-code", "1", path, "true"})
        .succeeded();
}

TEST(FlockInstanceLock, RefusesASecondHolderUntilTheFirstIsGone) {
    test::Sandbox sandbox;
    const QString path = sandbox.file("lumivue.lock");
    // Held by pointer so that the test can end the first holder while the second lives on.
    auto first = std::make_unique<FlockInstanceLock>(path);
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->tryAcquire()) << "the holder keeps it";
    FlockInstanceLock second(path);
    EXPECT_FALSE(second.tryAcquire()) << "a second open file description";
    EXPECT_FALSE(anotherProcessCanLock(path));
    first.reset();
    EXPECT_TRUE(anotherProcessCanLock(path));
    // The same object that was refused may try again and succeed.
    EXPECT_TRUE(second.tryAcquire());
}

TEST(FlockInstanceLock, IsReleasedWhenTheHoldingProcessEnds) {
    test::Sandbox sandbox;
    const QString path = sandbox.file("lumivue.lock");
    QProcess holder;
    // One process holds the lock: the shell's descriptor passes on to sleep, which replaces it.
    holder.start("sh", {"-c", "exec 9>>\"$0\" && flock 9 && echo locked && exec sleep 60", path});
    // "locked" is printed after flock has succeeded, so from here on the lock is known to be held.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_FALSE(FlockInstanceLock(path).tryAcquire());
    holder.kill();
    // The kernel drops the lock when the process's descriptor closes, so the test waits for the
    // end before trying.
    holder.waitForFinished();
    EXPECT_TRUE(FlockInstanceLock(path).tryAcquire());
}

TEST(FlockInstanceLock, DoesNotFollowALinkAtItsPath) {
    test::Sandbox sandbox;
    const QString target = sandbox.file("elsewhere");
    const QString path = sandbox.file("lumivue.lock");
    ASSERT_TRUE(QFile::link(target, path));
    // A planted link neither creates its target nor keeps the program from running.
    EXPECT_TRUE(FlockInstanceLock(path).tryAcquire());
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(FlockInstanceLock, OneFilePerUserAndDisplay) {
    FakeEnvironment environment;
    environment.temp = "/tmp/lumivue-temp";
    const QString user = QString::number(::getuid());
    struct Row {
        // Nothing here means XDG_RUNTIME_DIR is unset, and the path then falls back to the
        // temporary directory.
        std::optional<QByteArray> runtimeDir;
        QByteArray display;
        QString path;
    };
    // The screen number is dropped, so :0 and :0.1 share a lock, and unix:0 counts as :0. A slash
    // in the host becomes an underscore, because the display has to stay within one file name:
    // host/x:12.0 gives host_x:12.
    const Row rows[] = {
        {"/run/user/7", ":0", "/run/user/7/lumivue-" + user + "-:0.lock"},
        {"/run/user/7", ":0.1", "/run/user/7/lumivue-" + user + "-:0.lock"},
        {"/run/user/7", "unix:0", "/run/user/7/lumivue-" + user + "-:0.lock"},
        {"/run/user/7", "host/x:12.0", "/run/user/7/lumivue-" + user + "-host_x:12.lock"},
        {std::nullopt, ":3", "/tmp/lumivue-temp/lumivue-" + user + "-:3.lock"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.display.toStdString());
        // Both variables are set for one row and must be in place before defaultPath reads them.
        test::ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", row.runtimeDir);
        test::ScopedEnvironmentVariable display("DISPLAY", row.display);
        EXPECT_EQ(FlockInstanceLock::defaultPath(environment).toStdString(),
                  row.path.toStdString());
    }
}

} // namespace
} // namespace lumivue
