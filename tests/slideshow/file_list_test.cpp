/*
 * Checks FileList, which lists the plain files of one directory that match a pattern, sorted
 * without regard to case. A test fills a sandbox directory, sets the path, and reads the names
 * through the listed() helper. Setting the pattern is what reads the directory, so a change on
 * disk shows up after the next setPattern, even with an unchanged pattern.
 */
#include "slideshow/file_list.h"

#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lumivue {
namespace {

class FileListTest : public ::testing::Test {
protected:
    void touch(const QStringList& names) {
        for (const QString& name : names)
            sandbox.write(name, "x");
    }
    QStringList listed(const QString& pattern) {
        // Must come before the loop, since it refreshes the names that listCount() and list()
        // answer from.
        list.setPattern(pattern);
        QStringList names;
        for (int i = 0; i < list.listCount(); ++i)
            names << list.list(i);
        return names;
    }

    test::Sandbox sandbox;
    FileList list;
};

TEST_F(FileListTest, ListsPlainFilesByNameWithoutRegardToCase) {
    touch({"b.gif", "a.gif", "A.gif", "c.TXT", "README", ".hidden.gif"});
    const QString readOnly = sandbox.write("ro.bmp", "x");
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    QDir(sandbox.path()).mkdir("sub.gif");
    // A pipe has a picture's name but is no regular file, so it must be left out. Opening one
    // could block the caller.
    ASSERT_EQ(mkfifo(sandbox.file("pipe.gif").toLocal8Bit().constData(), 0600), 0);
    // Links are judged by their target: the one to a file is listed, while those to a directory
    // and to nothing are not.
    QFile::link(sandbox.file("b.gif"), sandbox.file("link.bmp"));
    QFile::link(sandbox.file("sub.gif"), sandbox.file("linkdir.gif"));
    QFile::link(sandbox.file("missing"), sandbox.file("broken.gif"));

    ASSERT_TRUE(list.setPath(sandbox.path()));
    // "A.gif" and "a.gif" are equal without case, and the capital comes first. "*.*" also takes
    // README, which has no dot.
    EXPECT_EQ(listed("*.*"),
              QStringList({"A.gif", "a.gif", "b.gif", "c.TXT", "link.bmp", "README", "ro.bmp"}));
}

TEST_F(FileListTest, PatternsMatchWithoutRegardToCase) {
    touch({"a.gif", "B.GIF", "c.Gif", "d.gifx", "egif", "f.gif.bak", "g.bmp", "H.BMP", "noext"});
    ASSERT_TRUE(list.setPath(sandbox.path()));
    struct Case {
        QString pattern;
        QStringList expected;
    };
    // "*.gif" needs the dot and the end of the name: "egif", "d.gifx" and "f.gif.bak" all fail it.
    const Case cases[] = {
        {"*.gif", {"a.gif", "B.GIF", "c.Gif"}},
        {"*.bmp", {"g.bmp", "H.BMP"}},
        {"*.*",
         {"a.gif", "B.GIF", "c.Gif", "d.gifx", "egif", "f.gif.bak", "g.bmp", "H.BMP", "noext"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.pattern), c.expected) << c.pattern.toStdString();
    EXPECT_EQ(list.pattern(), "*.*");
}

TEST_F(FileListTest, NewListHasNoDirectoryAndListsNothing) {
    touch({"a.gif"});
    EXPECT_TRUE(list.path().isEmpty());
    EXPECT_TRUE(listed("*.*").isEmpty());
}

TEST_F(FileListTest, UnusableDirectoryKeepsTheOneItHad) {
    touch({"a.gif"});
    const QString plainFile = sandbox.write("file.bmp", "x");
    ASSERT_TRUE(list.setPath(sandbox.path()));
    // A missing directory, a path that is a file and a null path are refused alike, and the old
    // directory stays usable.
    for (const QString& bad : {sandbox.file("missing"), plainFile, QString()}) {
        EXPECT_FALSE(list.setPath(bad)) << bad.toStdString();
        EXPECT_EQ(list.path(), sandbox.path());
        EXPECT_EQ(listed("*.gif"), QStringList({"a.gif"}));
    }
}

TEST_F(FileListTest, EveryPatternChangeReadsTheDirectoryAgain) {
    touch({"a.gif"});
    ASSERT_TRUE(list.setPath(sandbox.path() + "/"));
    EXPECT_EQ(listed("*.*"), QStringList({"a.gif"}));
    touch({"b.gif"});
    EXPECT_EQ(listed("*.*"), QStringList({"a.gif", "b.gif"}));
    QFile::remove(sandbox.file("a.gif"));
    EXPECT_EQ(listed("*.*"), QStringList({"b.gif"}));
    QDir(sandbox.path()).removeRecursively();
    // Once the directory is gone the list is empty and does not keep the names read before.
    EXPECT_TRUE(listed("*.*").isEmpty());
}

} // namespace
} // namespace lumivue
