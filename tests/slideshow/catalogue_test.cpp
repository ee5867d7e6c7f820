/*
 * Checks how BuildPictureList turns a directory into app.state.PictureList and how NextPicture
 * then picks from it, in directory order or at random. The fixture points both the settings and
 * Form1's File1 list at one sandbox directory, and the tests write files there, build the list and
 * compare the picks. The two functions share PictureIndex, the 1-based position of the next pick
 * in directory order, which outlives a rebuild. Random numbers come from a queue filled by the
 * test, so that random picks are predictable.
 */
#include "slideshow/catalogue.h"

#include "app/app.h"
#include "password/form1.h"
#include "platform/fake_platform.h"
#include "slideshow/file_list.h"
#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

// Records the order of the generator's calls and answers queued values.
class RecordingRandom : public Random {
public:
    QStringList calls;
    std::vector<double> values;
    void randomize() override { calls << "randomize"; }
    double next() override {
        calls << "next";
        // at(0) throws on an empty queue, so a draw that the test did not plan for makes it fail.
        const double value = values.at(0);
        values.erase(values.begin());
        return value;
    }
};

class CatalogueTest : public ::testing::Test {
protected:
    // Both places must name the same directory. The setting ends in a slash because a pick is this
    // text with the file name appended.
    CatalogueTest() {
        app.settings().BitMapsDir = directory;
        app.form1().File1().setPath(sandbox.path());
    }
    void touch(const QStringList& names) {
        for (const QString& name : names)
            sandbox.write(name, "x");
    }
    void build(const QStringList& names) {
        touch(names);
        BuildPictureList(app);
    }
    // The next `count` picks, as bare names ("" for an empty pick).
    QStringList picks(int count) {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            const QString path = NextPicture(app, directory);
            EXPECT_TRUE(path.isEmpty() || path.startsWith(directory)) << path.toStdString();
            // An empty pick has no directory prefix to cut off, so it is kept whole.
            names << path.mid(path.isEmpty() ? 0 : directory.size());
        }
        return names;
    }

    test::Sandbox sandbox;
    // The members from here on depend on those above them: directory on the sandbox, platform on
    // fake and random, app on platform. Their order must stay.
    QString directory = sandbox.path() + "/";
    FakePlatform fake;
    RecordingRandom random;
    Platform platform{fake.profile,     fake.environment, fake.instanceLock, fake.pointer,
                      fake.saverSwitch, fake.display,     fake.systemModal,  fake.sound,
                      fake.clock,       random,           fake.pump,         fake.gif};
    App app{platform};
};

TEST_F(CatalogueTest, HoldsTheAcceptedNamesUpToTheCountOfPictureFiles) {
    struct Case {
        const char* what;
        QStringList files;
        QStringList catalogue;
    };
    // Two rules meet here. The length counts names ending in .gif or .bmp in any case, while the
    // entries need an accepted ending, which "photo.Bmp" lacks. So {"a.gif", "photo.Bmp"} counts 2
    // but fills 1, and an empty entry remains. "abcbmp" is accepted but not counted: with "x.gif"
    // the count is 1, "abcbmp" takes that place, and "x.gif" is left out.
    const Case cases[] = {
        {"pictures among others",
         {"d.gif", "c.txt", "b.GIF", "a.bmp"},
         {"a.bmp", "b.GIF", "d.gif"}},
        {"listing order",
         {"Z.GIF", "y.BMP", "x.gif", "w.bmp"},
         {"w.bmp", "x.gif", "y.BMP", "Z.GIF"}},
        {"mixed case counts, is not accepted", {"a.gif", "photo.Bmp"}, {"a.gif", ""}},
        {"no dot accepted, not counted, ends the walk", {"abcbmp", "x.gif"}, {"abcbmp"}},
        {"temporary bitmap", {"tmprary.dib", "a.bmp"}, {"a.bmp"}},
        {"hidden file and directory", {".hidden.gif", "sub.gif/inner.txt", "a.gif"}, {"a.gif"}},
        {"no pictures", {"notes.txt"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory is emptied and made again under the same path, which File1 was given in
        // the constructor.
        QDir(sandbox.path()).removeRecursively();
        QDir().mkpath(sandbox.path());
        build(c.files);
        EXPECT_EQ(app.state.PictureList, c.catalogue);
        // The build must leave the list showing all files, whatever patterns it used for counting.
        EXPECT_EQ(app.form1().File1().pattern(), "*.*");
    }
}

TEST_F(CatalogueTest, DirectoryOrderCyclesThroughTheCatalogue) {
    build({"a.bmp", "b.GIF", "c.txt", "d.gif"});
    EXPECT_EQ(NextPicture(app, directory), directory + "a.bmp");
    EXPECT_EQ(picks(4), QStringList({"b.GIF", "d.gif", "a.bmp", "b.GIF"}));
    // Five picks went a, b, d, a, b, so the next position is 3, which is d.gif.
    EXPECT_EQ(app.state.PictureIndex, 3);
    // Directory order must not touch the generator, not even to seed it.
    EXPECT_TRUE(random.calls.isEmpty());
}

TEST_F(CatalogueTest, EmptyPositionYieldsNothingAndRestartsThePass) {
    // Three names are counted and two accepted, so position 3 is empty. Reaching it gives an empty
    // pick and sets the cursor to 1, and the next pick is a.gif again.
    build({"a.gif", "b.bmp", "photo.Bmp"});
    const QStringList expected = {"a.gif", "b.bmp", "", "a.gif", "b.bmp", ""};
    for (const QString& name : expected) {
        EXPECT_EQ(picks(1), QStringList({name}));
        if (name.isEmpty()) {
            EXPECT_EQ(app.state.PictureIndex, 1);
        }
    }
}

TEST_F(CatalogueTest, EmptyCatalogueAlwaysYieldsNothing) {
    build({});
    // Starts before, inside and beyond the usual range, a negative one included, all end with an
    // empty pick and the cursor at 1.
    for (int start : {0, 1, 5, -3}) {
        app.state.PictureIndex = start;
        EXPECT_EQ(picks(1), QStringList({""})) << start;
        EXPECT_EQ(app.state.PictureIndex, 1) << start;
    }
    app.settings().RandomFlag = 1;
    random.values = {0.0, 0.7};
    app.state.PictureIndex = 4;
    EXPECT_EQ(picks(2), QStringList({"", ""}));
    EXPECT_EQ(app.state.PictureIndex, 1);
}

TEST_F(CatalogueTest, OnePictureInBothOrders) {
    build({"only.gif", "notes.txt"});
    EXPECT_EQ(picks(3), QStringList({"only.gif", "only.gif", "only.gif"}));
    // RandomFlag is a truth value: -1 selects the random order just as 1 does in the other tests.
    app.settings().RandomFlag = -1;
    random.values = {0.0, 0.5, 0.999999};
    EXPECT_EQ(picks(3), QStringList({"only.gif", "only.gif", "only.gif"}));
}

TEST_F(CatalogueTest, CursorSurvivesARebuildAfterFilesWereRemoved) {
    struct Case {
        int picksBefore;
        QStringList removed;
        QString nextAfter;
    };
    // One pick leaves the cursor at 2, still valid among the three files that remain. Three picks
    // leave it at 4, beyond the two that remain.
    const Case cases[] = {
        {1, {"d.gif"}, "b.gif"},          // the cursor continues where it stood
        {3, {"c.gif", "d.gif"}, "a.gif"}, // beyond the new end: starts again at 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextAfter.toStdString());
        // Writes back the files that the case before removed.
        touch({"a.gif", "b.gif", "c.gif", "d.gif"});
        BuildPictureList(app);
        // The fixture serves both cases, so the cursor left by the first must be cleared.
        app.state.PictureIndex = 0;
        picks(c.picksBefore);
        for (const QString& name : c.removed)
            QFile::remove(sandbox.file(name));
        BuildPictureList(app);
        EXPECT_EQ(picks(1), QStringList({c.nextAfter}));
    }
}

TEST_F(CatalogueTest, RandomOrderReseedsBeforeEveryPick) {
    build({"a.bmp", "b.GIF", "d.gif"});
    app.settings().RandomFlag = 1;
    app.state.PictureIndex = 2;
    // With three pictures the position is the whole part of value times 3, plus 1. So 0.3333 gives
    // 0.9999 and position 1, 0.34 gives 1.02 and position 2, and 0.6667 gives 2.0001 and position
    // 3.
    random.values = {0.0, 0.34, 0.3333, 0.6667, 0.9999, 0.9999};
    EXPECT_EQ(picks(6), QStringList({"a.bmp", "b.GIF", "a.bmp", "d.gif", "d.gif", "d.gif"}));
    QStringList expectedCalls;
    for (int i = 0; i < 6; ++i)
        expectedCalls << "randomize"
                      << "next";
    EXPECT_EQ(random.calls, expectedCalls);
    EXPECT_EQ(app.state.PictureIndex, 2); // random picks leave the cursor alone
}

TEST_F(CatalogueTest, RandomPickOfAnEmptyPositionResetsTheCursor) {
    build({"a.gif", "photo.Bmp"});
    app.settings().RandomFlag = 1;
    app.state.PictureIndex = 2;
    // 0.5 times 2 is 1, plus 1 is position 2, the empty entry left by "photo.Bmp". Unlike a
    // successful random pick, this one moves the cursor.
    random.values = {0.5};
    EXPECT_EQ(picks(1), QStringList({""}));
    EXPECT_EQ(app.state.PictureIndex, 1);
}

} // namespace
} // namespace lumivue
