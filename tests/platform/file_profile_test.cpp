// What the real profile adds to the rules: files in the settings directory, atomic replacement.
#include "platform/fake_platform.h"
#include "platform/real_services.h"
#include "support/sandbox.h"
#include "support/tools.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lumivue {
namespace {

const QString Section = QStringLiteral("Screen Saver.Lumivue");

// Each test gets its own sandbox and a settings directory in it that does not exist at first. The
// profile is constructed before the constructor's body sets environment.settings, so these tests
// rely on it looking the directory up when it is used. The member order matters as well: profile
// takes environment and must come after it.
struct FileProfileTest : testing::Test {
    FileProfileTest() { environment.settings = sandbox.path() + QStringLiteral("/lumivue"); }
    QString settingsFile() const { return environment.settings + QStringLiteral("/CONTROL.INI"); }
    // A file that cannot be opened gives an empty array, so a missing file and an empty one look
    // alike to the caller.
    QByteArray contents() const {
        QFile in(settingsFile());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    test::Sandbox sandbox;
    FakeEnvironment environment;
    FileProfile profile{environment};
};

TEST_F(FileProfileTest, CreatesTheDirectoryAndAPrivateFile) {
    ASSERT_TRUE(profile.writePrivateProfileString(Section, "BmpSeconds", "7", "CONTROL.INI"));
    // A file made from nothing gets its section header first and plain LF line ends.
    EXPECT_EQ(contents(), "[Screen Saver.Lumivue]\nBmpSeconds=7\n");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsFile()).constData(), &status), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(profile.getPrivateProfileInt(Section, "bmpseconds", 5, "CONTROL.INI"), 7);
}

TEST_F(FileProfileTest, ReplacesTheFileAtomicallyAndKeepsOtherLines) {
    // CR LF line ends, a comment and a foreign section, which the write has to leave byte for
    // byte.
    const QByteArray before = "; kept comment\r\n[Other]\r\nx=1\r\n[Screen Saver.Lumivue]\r\n"
                              "SoundFil=ding.wav\r\nQuillbox= 0\r\n";
    sandbox.write(QStringLiteral("lumivue/CONTROL.INI"), before);
    struct stat old {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsFile()).constData(), &old), 0);

    // The line break in the value becomes a blank, giving "Quillbox= 1 x=2". Written as it is, it
    // would start a second line that reads as the key x.
    ASSERT_TRUE(profile.writePrivateProfileString(Section, "Quillbox", " 1\nx=2", "CONTROL.INI"));

    EXPECT_EQ(contents(), "; kept comment\r\n[Other]\r\nx=1\r\n[Screen Saver.Lumivue]\r\n"
                          "SoundFil=ding.wav\r\nQuillbox= 1 x=2\r\n");
    // A new file was renamed over the old one (no in-place rewrite), and nothing was left beside.
    struct stat now {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsFile()).constData(), &now), 0);
    EXPECT_NE(now.st_ino, old.st_ino);
    EXPECT_EQ(QDir(environment.settings).entryList(QDir::Files), QStringList{"CONTROL.INI"});
}

TEST_F(FileProfileTest, KeepsTheOldFileWhenItCannotWrite) {
    sandbox.write(QStringLiteral("lumivue/CONTROL.INI"), "[Screen Saver.Lumivue]\nBmpSeconds=5\n");
    // Root ignores permissions; an immutable directory stops it from creating the new file.
    if (!test::runCommand("chattr", {"+i", environment.settings}).succeeded())
        GTEST_SKIP() << "chattr +i is not available here";
    const bool written =
        profile.writePrivateProfileString(Section, "BmpSeconds", "9", "CONTROL.INI");
    // Cleared before the checks, since an immutable directory could not be removed with the
    // sandbox.
    test::runCommand("chattr", {"-i", environment.settings});
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(), "[Screen Saver.Lumivue]\nBmpSeconds=5\n");
}

TEST_F(FileProfileTest, FailsWhenTheDirectoryCannotBeMade) {
    // A regular file takes the directory's name, so creating the directory fails, even for root.
    sandbox.write(QStringLiteral("lumivue"), "a file where the directory should be");
    EXPECT_FALSE(profile.writePrivateProfileString(Section, "BmpSeconds", "9", "CONTROL.INI"));
}

TEST_F(FileProfileTest, BareNamesLiveInTheSettingsDirectoryAndPathsAsGiven) {
    EXPECT_EQ(profile.pathOf("CONTROL.INI"), settingsFile());
    EXPECT_EQ(profile.pathOf("/etc/x.ini"), "/etc/x.ini");
}

} // namespace
} // namespace lumivue
