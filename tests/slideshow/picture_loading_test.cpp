/*
 * Drives PreparePicture, ReadBmpSize and FileExists on files in a throwaway sandbox and checks the
 * return value together with the App state left behind. The fixture puts marker values into that
 * state before a call, so a field that kept its marker was not written. A path without ".gif" has
 * its size read from the BMP header and becomes the current picture itself; a path with it goes
 * through the GIF library, which writes tmprary.dib, and that file becomes current. The fake
 * library logs its calls, so order and omissions can be compared; the last fixture repeats the
 * conversion with giflib.
 */
#include "slideshow/picture_loading.h"

#include "app/app.h"
#include "platform/fake_platform.h"
#include "platform/real_services.h"
#include "support/pictures.h"
#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivue {
namespace {

// The start of a BMP file: signature and the 32-bit width and height of the info header;
// `length` bytes in all.
QByteArray BmpHeader(qint32 width, qint32 height, int length = 54) {
    // At least 26 bytes are allocated because the two sizes fill offsets 18 to 25; the cut to
    // `length` comes after the writes. With length 25 the height loses its top byte.
    QByteArray bytes(std::max(length, 26), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian(width, bytes.data() + 18);
    qToLittleEndian(height, bytes.data() + 22);
    return bytes.left(length);
}

// Linux only, as it lists /proc/self/fd. Listing may itself hold a descriptor, so just the
// difference between two counts means something.
int OpenDescriptors() {
    return int(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Takes away the right to change `directory`: its mode, and for root the effective user too,
// since root may delete anything. Both are given back when it goes.
class WriteProtected {
public:
    explicit WriteProtected(const QString& directory) : path_(directory.toLocal8Bit()) {
        // Deleting a file needs write permission on its directory, not on the file, so 0555 here
        // is enough for an ordinary user.
        chmod(path_.constData(), 0555);
        if (geteuid() == 0)
            asNobody_ = seteuid(65534) == 0;
    }
    ~WriteProtected() {
        // Root must come back first: the substitute user does not own the directory and could not
        // change its mode. The flag is set only if the switch succeeded, so an ordinary user skips
        // this.
        if (asNobody_)
            (void)!seteuid(0);
        // Sets 0700 whatever the mode was before.
        chmod(path_.constData(), 0700);
    }

private:
    QByteArray path_;
    bool asNobody_ = false;
};

// Members are initialised in declaration order: `directory` is built from `sandbox`, `temporary`
// from `directory`, and `app` from `fake`. Reordering them would use members that do not exist
// yet.
class PictureLoadingTest : public ::testing::Test {
protected:
    PictureLoadingTest() {
        app.state.ScreenWidth = 640;
        app.state.ScreenHeight = 480;
        app.settings().BitMapsDir = directory;
        reset();
    }
    // Restores the markers and empties the call log between the cases of one test; files in the
    // sandbox stay.
    void reset() {
        app.state.CurrentFile = "previous.bmp";
        app.state.BmpWidth = 111;
        app.state.BmpHeight = 222;
        fake.log.calls.clear();
    }
    // Compares with the markers of reset(), so it holds only if nothing but the call under test
    // ran since then.
    void expectUnchanged() {
        EXPECT_EQ(app.state.CurrentFile, "previous.bmp");
        EXPECT_EQ(app.state.BmpWidth, 111);
        EXPECT_EQ(app.state.BmpHeight, 222);
    }

    test::Sandbox sandbox;
    QString directory = sandbox.path() + "/";
    QString temporary = directory + "tmprary.dib";
    FakePlatform fake;
    App app{fake.platform};
};

TEST_F(PictureLoadingTest, BmpSizeComesFromTheHeaderClippedToTheScreen) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int result;
        int16_t width;
        int16_t height;
    };
    // The sizes are taken from the low 16 bits: 0x10064 gives 0x0064 = 100. A high byte of 128 or
    // more is refused, as in 32768 = 0x8000 or -5 = 0x...FFFB. Width is stored before height is
    // examined, so 300 x 40000 (0x9C40) fails with the new width 300 and the old height 222.
    const Case cases[] = {
        {"larger than the screen", BmpHeader(1024, 768), 1, 640, 480},
        {"smaller than the screen", BmpHeader(320, 200), 1, 320, 200},
        {"26 bytes are enough", BmpHeader(100, 50, 26), 1, 100, 50},
        {"largest 16-bit sizes", BmpHeader(32767, 32767), 1, 640, 480},
        {"only the low halves count", BmpHeader(0x10064, 0x20032), 1, 100, 50},
        {"25 bytes", BmpHeader(100, 50, 25), 0, 111, 222},
        {"empty file", QByteArray(), 0, 111, 222},
        {"width high byte 128", BmpHeader(32768, 50), 0, 111, 222},
        {"negative width", BmpHeader(-5, 50), 0, 111, 222},
        {"height high byte 128: new width, old height", BmpHeader(300, 40000), 0, 300, 222},
        {"top-down: negative height", BmpHeader(300, -200), 0, 300, 222},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        const QString path = sandbox.write(QString("p%1.bmp").arg(n++), c.bytes);
        // Counted after the case's file is written, so a difference afterwards comes from
        // PreparePicture, on the failing paths too.
        const int descriptors = OpenDescriptors();
        EXPECT_EQ(PreparePicture(app, path), c.result);
        EXPECT_EQ(app.state.BmpWidth, c.width);
        EXPECT_EQ(app.state.BmpHeight, c.height);
        EXPECT_EQ(app.state.CurrentFile, c.result ? path : "previous.bmp");
        EXPECT_EQ(OpenDescriptors(), descriptors);
        // The markers go back in so that ReadBmpSize is judged alone: it gives the same result but
        // leaves CurrentFile to its caller.
        reset();
        EXPECT_EQ(ReadBmpSize(app, path), c.result);
        EXPECT_EQ(app.state.CurrentFile, "previous.bmp");
    }
    EXPECT_TRUE(fake.log.calls.isEmpty());
}

TEST_F(PictureLoadingTest, BmpThatCannotBeOpenedChangesNothing) {
    QDir(directory).mkdir("folder.bmp");
    // A plain blocking open of this pipe for reading would hang the test, because nobody opens the
    // writing end.
    ASSERT_EQ(mkfifo(sandbox.file("pipe.bmp").toLocal8Bit().constData(), 0600), 0);
    for (const QString& path : {QString(), sandbox.file("missing.bmp"), sandbox.file("folder.bmp"),
                                sandbox.file("pipe.bmp")}) {
        SCOPED_TRACE(path.toStdString());
        reset();
        EXPECT_EQ(PreparePicture(app, path), 0);
        expectUnchanged();
    }
}

TEST_F(PictureLoadingTest, AnyGifInTheWholePathTakesTheGifBranch) {
    struct Case {
        QString relative;
        bool gifBranch;
    };
    // The match is on ".gif" with its dot, in either case and anywhere in the path: a directory
    // name or "photo.gifx" is enough, while "agif.bmp" and "gif/a.bmp" lack the dot.
    const Case cases[] = {
        {"a.gif", true},          {"A.GIF", true},      {"PICS.GIF/photo.bmp", true},
        {"pics.Gif/a.bmp", true}, {"photo.gifx", true}, {"agif.bmp", false},
        {"a.bmp", false},         {"gif/a.bmp", false},
    };
    fake.gif.loads = false; // as a GIF library does with data that is no GIF
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative.toStdString());
        reset();
        // Each file holds the same valid BMP header, so the path alone decides the branch.
        const QString path = sandbox.write(c.relative, BmpHeader(200, 100));
        EXPECT_EQ(PreparePicture(app, path), 1);
        if (c.gifBranch) {
            // The write is still requested after the failed load, and the preparation reports 1
            // with a current file that does not exist and the previous size.
            EXPECT_EQ(fake.log.calls, QStringList({"manyGifLoad(" + path + ")",
                                                   "manyDibWrite(" + temporary + ")"}));
            EXPECT_EQ(app.state.CurrentFile, temporary);
            EXPECT_FALSE(QFileInfo::exists(temporary));
            EXPECT_EQ(app.state.BmpWidth, 111);
            EXPECT_EQ(app.state.BmpHeight, 222);
        } else {
            EXPECT_TRUE(fake.log.calls.isEmpty());
            EXPECT_EQ(app.state.CurrentFile, path);
            EXPECT_EQ(app.state.BmpWidth, 200);
        }
    }
}

TEST_F(PictureLoadingTest, GifIsConvertedIntoTheTemporaryBitmapOfThePictureDirectory) {
    fake.gif.width = 800;
    fake.gif.height = 600;
    fake.gif.writeFrom = sandbox.write("decoded", "first");
    const QString gif = sandbox.write("elsewhere/x.gif", "GIF89a");

    EXPECT_EQ(PreparePicture(app, gif), 1);
    EXPECT_EQ(fake.log.calls,
              QStringList({"manyGifLoad(" + gif + ")", "manyDibWrite(" + temporary + ")"}));
    EXPECT_EQ(app.state.CurrentFile, temporary);
    EXPECT_EQ(app.state.BmpWidth, 800); // not clipped to the screen
    EXPECT_EQ(app.state.BmpHeight, 600);
    EXPECT_EQ(Contents(temporary), "first");

    // The second GIF deletes the first bitmap and writes a new file: a second link to the old
    // one keeps the old contents.
    ASSERT_EQ(link(temporary.toLocal8Bit().constData(), (directory + "kept").toLocal8Bit()), 0);
    fake.gif.writeFrom = sandbox.write("decoded", "second");
    EXPECT_EQ(PreparePicture(app, sandbox.write("y.GIF", "GIF89a")), 1);
    EXPECT_EQ(Contents(temporary), "second");
    EXPECT_EQ(Contents(directory + "kept"), "first");
}

TEST_F(PictureLoadingTest, OnlyATemporaryBitmapWithContentsIsDeleted) {
    const QString target = sandbox.write("other.bmp", "keep me");
    struct Case {
        const char* what;
        std::function<void()> leave;
        bool remains;
    };
    // A zero-length file counts as absent and is left alone. For the link, the link itself goes
    // and its target keeps its contents.
    const Case cases[] = {
        {"none", [] {}, false},
        {"zero length", [&] { sandbox.write("tmprary.dib", ""); }, true},
        {"with contents", [&] { sandbox.write("tmprary.dib", "old"); }, false},
        {"link to another file", [&] { QFile::link(target, temporary); }, false},
    };
    const QString gif = sandbox.write("x.gif", "GIF89a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left; the zero-length file would otherwise still be there.
        QFile::remove(temporary);
        c.leave();
        EXPECT_EQ(PreparePicture(app, gif), 1); // the fake library writes nothing
        EXPECT_EQ(app.state.CurrentFile, temporary);
        // exists() follows links and is false for a dangling one, so isSymLink() is asked as well.
        EXPECT_EQ(QFileInfo(temporary).exists() || QFileInfo(temporary).isSymLink(), c.remains);
        EXPECT_EQ(Contents(target), "keep me");
    }
}

TEST_F(PictureLoadingTest, TemporaryBitmapThatCannotBeDeletedEndsThePreparation) {
    fake.gif.width = 800;
    fake.gif.height = 600;
    fake.gif.writeFrom = sandbox.write("decoded", "new");
    const QString gif = sandbox.write("x.gif", "GIF89a");
    sandbox.write("tmprary.dib", "old");
    {
        // Locked only after the setup has written its files, and unlocked at the end of the block
        // so that the sandbox can be changed again.
        WriteProtected locked(sandbox.path());
        EXPECT_EQ(PreparePicture(app, gif), 0);
    }
    // The load comes before the deletion, so the new width 800 is already stored when the deletion
    // fails; the write and the change of CurrentFile come later and do not happen.
    EXPECT_EQ(fake.log.calls, QStringList({"manyGifLoad(" + gif + ")"}));
    EXPECT_EQ(app.state.CurrentFile, "previous.bmp");
    EXPECT_EQ(app.state.BmpWidth, 800);
    EXPECT_EQ(Contents(temporary), "old");
}

// The same preparation with the real giflib module in place of the fake library.
class RealGifLoadingTest : public PictureLoadingTest {
protected:
    // Must be declared before `platform`, which is built from it, and `platform` before `realApp`.
    // The other services are the base fixture's fakes.
    GiflibGifLibrary gifLibrary;
    Platform platform{fake.profile,     fake.environment, fake.instanceLock, fake.pointer,
                      fake.saverSwitch, fake.display,     fake.systemModal,  fake.sound,
                      fake.clock,       fake.random,      fake.pump,         gifLibrary};
    App realApp{platform};
};

TEST_F(RealGifLoadingTest, GifBecomesALoadableBitmapAndABmpInAGifDirectoryDoesNot) {
    // The base fixture prepared `app`; `realApp` has its own state and settings, which need the
    // same values.
    State& state = realApp.state;
    state.ScreenWidth = 640;
    state.ScreenHeight = 480;
    realApp.settings().BitMapsDir = directory;

    const QImage picture = test::patternImage(700, 500);
    const QString gif = sandbox.file("big.gif");
    ASSERT_TRUE(test::encodeGifWithConvert({picture}, gif));
    EXPECT_EQ(PreparePicture(realApp, gif), 1);
    EXPECT_EQ(state.BmpWidth, 700); // larger than the screen, not clipped
    EXPECT_EQ(state.BmpHeight, 500);
    EXPECT_EQ(state.CurrentFile, temporary);
    EXPECT_EQ(test::imageDifference(picture, QImage(temporary, "BMP")), "");

    // The library refuses BMP data: the old bitmap is deleted, no new one is written.
    const QString bmp = sandbox.file("PICS.GIF/photo.bmp");
    ASSERT_TRUE(test::patternImage(40, 30).save(bmp, "BMP"));
    // Reports 1 although no bitmap results. The size stays 700 x 500 from the GIF before, not the
    // 40 x 30 of this file.
    EXPECT_EQ(PreparePicture(realApp, bmp), 1);
    EXPECT_EQ(state.CurrentFile, temporary);
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_EQ(state.BmpWidth, 700);
    EXPECT_EQ(state.BmpHeight, 500);
}

TEST(FileExists, NeedsAFileWithContents) {
    test::Sandbox sandbox;
    const QString full = sandbox.write("full", "x");
    const QString empty = sandbox.write("empty", "");
    QDir(sandbox.path()).mkdir("folder");
    QFile::link(full, sandbox.file("link"));
    QFile::link(sandbox.file("gone"), sandbox.file("broken"));
    // Links are judged by their target, so a link to a full file counts and a broken one does not.
    // A folder does not count either.
    const std::pair<QString, bool> cases[] = {
        {full, true},
        {sandbox.file("link"), true},
        {empty, false},
        {sandbox.file("missing"), false},
        {sandbox.file("broken"), false},
        {sandbox.file("folder"), false},
        {QString(), false},
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(FileExists(path), exists) << path.toStdString();
}

} // namespace
} // namespace lumivue
