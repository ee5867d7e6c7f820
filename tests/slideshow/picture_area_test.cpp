/*
 * Checks PictureArea, a rectangle that holds a picture, announces which parts need repainting, and
 * receives pixel transfers from another area. The tests load generated patterns through bitmap
 * files in a sandbox and compare the resulting image pixel by pixel. Repaint requests are
 * collected from the changed signal by DirtyLog. Several tests depend on call order, because a
 * transfer can build on the one before it and copy just the rows that are new.
 */
#include "slideshow/picture_area.h"

#include "show_fixture.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace lumivue {
namespace {

using test::patternPicture;

// Collects the signals in two parallel lists, with one entry in each per signal. The connection
// captures this object's address, so a log must stay where it was created and not be copied.
struct DirtyLog {
    explicit DirtyLog(PictureArea& area) {
        QObject::connect(&area, &PictureArea::changed, &area, [this](const QRect& rect, bool now) {
            rects.push_back(rect);
            immediate.push_back(now);
        });
    }
    std::vector<QRect> rects;
    std::vector<bool> immediate;
};

void load(PictureArea& area, const QImage& picture, test::Sandbox& sandbox) {
    // The cache key differs between distinct images, so several pictures can lie in one sandbox
    // without overwriting each other.
    const QString path = sandbox.file(QString("picture-%1.bmp").arg(picture.cacheKey()));
    picture.save(path, "BMP");
    EXPECT_TRUE(area.loadPicture(path));
}

TEST(PictureArea, AMoveRepaintsTheOldAndTheNewPlace) {
    PictureArea area("Picture2");
    area.setSize(100, 50);
    // Attached after setSize, so that the size change is not in the log.
    DirtyLog log(area);
    area.setLeft(10); // overlapping: one rectangle covers both
    area.setTop(200); // apart: each place on its own
    area.repaint();
    // Moving from x 0 to 10 gives one rectangle of width 110, the union of 0..99 and 10..109.
    // Moving to y 200 leaves the places apart, so the old and the new one follow separately. The
    // last entry is repaint(), the only immediate one.
    const std::vector<QRect> expected = {QRect(0, 0, 110, 50), QRect(10, 0, 100, 50),
                                         QRect(10, 200, 100, 50), QRect(10, 200, 100, 50)};
    EXPECT_EQ(log.rects, expected);
    EXPECT_EQ(log.immediate, (std::vector<bool>{false, false, false, true}));
}

TEST(PictureArea, AHiddenAreaAsksForNothingButItsHiding) {
    PictureArea area("Picture1");
    area.setSize(30, 20);
    DirtyLog log(area);
    area.setVisible(false);
    area.setLeft(40);
    area.clearPicture();
    area.repaint();
    area.setVisible(true);
    // Of the five calls two are announced: the hiding at x 0 and the showing at x 40. The move,
    // the clearing and the repaint in between stay silent.
    EXPECT_EQ(log.rects, (std::vector<QRect>{QRect(0, 0, 30, 20), QRect(40, 0, 30, 20)}));
}

TEST(PictureArea, LoadsByContentIntoAFastFormatAndKeepsItsPictureOnFailure) {
    test::Sandbox sandbox;
    // An indexed source makes sure that a conversion to RGB32 really takes place on loading.
    QImage indexed = patternPicture(16, 8).convertToFormat(QImage::Format_Indexed8);
    // A bitmap under the temporary bitmap's name, and one named like a GIF.
    for (const QString name : {"tmprary.dib", "looks.gif"}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = sandbox.file(name);
        ASSERT_TRUE(indexed.save(path, "BMP"));
        PictureArea area("Picture1");
        ASSERT_TRUE(area.loadPicture(path));
        EXPECT_EQ(area.image().format(), QImage::Format_RGB32);
        EXPECT_EQ(area.image(), indexed.convertToFormat(QImage::Format_RGB32));

        // A missing file and a damaged one both return false and leave the loaded picture in
        // place. A null name counts as success instead.
        EXPECT_FALSE(area.loadPicture(sandbox.file("missing.bmp")));
        EXPECT_FALSE(area.loadPicture(sandbox.write("broken.bmp", "BM not really")));
        EXPECT_TRUE(area.hasPicture());
        EXPECT_TRUE(area.loadPicture(QString())); // loading nothing empties the area
        EXPECT_FALSE(area.hasPicture());
    }
}

TEST(PictureArea, ARewrittenFileIsDecodedAgain) {
    test::Sandbox sandbox;
    const QString path = sandbox.file("tmprary.dib");
    const QImage first = patternPicture(12, 9);
    // The mirrored picture gives a bitmap file of the same size. With writes this close together,
    // name, size and time might not tell the two apart, so old pixels must not be reused on their
    // account.
    const QImage second = first.mirrored(true, false);
    PictureArea area("Picture1");
    for (const QImage& picture : {first, first, second, first}) {
        ASSERT_TRUE(picture.save(path, "BMP"));
        ASSERT_TRUE(area.loadPicture(path));
        EXPECT_EQ(area.image(), picture);
    }
}

TEST(PictureArea, BlitDrawsInsideTheAreaOnly) {
    test::Sandbox sandbox;
    const QImage source = patternPicture(40, 30);
    PictureArea from("Picture1");
    from.setSize(40, 30);
    load(from, source, sandbox);
    PictureArea to("Picture2");
    to.setSize(10, 6);
    to.bitBlt(-5, 2, 100, 100, from, 0, 0, RasterOp::SrcCopy);
    ASSERT_EQ(to.image().size(), QSize(10, 6));
    EXPECT_TRUE(test::allBlack(to.image(), QRect(0, 0, 10, 2)));
    // The target starts at x -5 and y 2, so its first visible column is source column 5 and row 2
    // is source row 0. Of the area's 6 rows, 4 remain below y 2.
    EXPECT_EQ(to.image().copy(0, 2, 10, 4), source.copy(5, 0, 10, 4));
}

TEST(PictureArea, SourcePixelsBeyondTheSourceAreaAreBlack) {
    test::Sandbox sandbox;
    const QImage source = patternPicture(40, 30);
    // A picture larger than its area (a bitmap clipped to the screen) shows only its area.
    PictureArea from("Picture1");
    from.setSize(20, 30);
    load(from, source, sandbox);
    PictureArea to("Picture2");
    to.setSize(30, 10);
    to.bitBlt(0, 0, 30, 10, from, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(to.image().copy(0, 0, 20, 10), source.copy(0, 0, 20, 10));
    // The loaded picture does have pixels in columns 20 to 29, but the source area is 20 wide, so
    // they must come out black.
    EXPECT_TRUE(test::allBlack(to.image(), QRect(20, 0, 10, 10)));
}

// A growing band redraws only its new part, and the result stays that of the whole copy, also
// when something changed either picture between two transfers.
TEST(PictureArea, AGrowingBandGivesTheSameResultAsTheWholeCopy) {
    test::Sandbox sandbox;
    const QImage first = patternPicture(20, 12);
    const QImage second = first.mirrored(true, true);
    PictureArea from("Picture1");
    from.setSize(20, 12);
    load(from, first, sandbox);
    PictureArea to("Picture2");
    to.setSize(20, 12);
    DirtyLog log(to);
    to.bitBlt(0, 0, 20, 3, from, 0, 0, RasterOp::SrcCopy);
    to.bitBlt(0, 0, 20, 6, from, 0, 0, RasterOp::SrcCopy);
    // The second band has 6 rows and the first already supplied 3, so just rows 3 to 5 are
    // announced.
    EXPECT_EQ(log.rects.back(), QRect(0, 3, 20, 3));
    EXPECT_EQ(to.image().copy(0, 0, 20, 6), first.copy(0, 0, 20, 6));

    // The destination changed (same size): the next band copies all its rows.
    PictureArea other("Picture3");
    other.setSize(20, 12);
    load(other, second, sandbox);
    // Replaces what the earlier bands wrote. Continuing the band would now copy rows 6 to 8 alone
    // and leave rows 0 to 5 with the second picture.
    to.setPictureFrom(other);
    to.bitBlt(0, 0, 20, 9, from, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(to.image().copy(0, 0, 20, 9), first.copy(0, 0, 20, 9));
    EXPECT_EQ(to.image().copy(0, 9, 20, 3), second.copy(0, 9, 20, 3)); // the rest untouched
    // The picture taken over from the other area must not change when this one is drawn on.
    EXPECT_EQ(other.image(), second);

    load(from, second, sandbox); // the source changed: likewise
    // All 12 rows must be copied again. The 9 rows already there came from the old source picture.
    to.bitBlt(0, 0, 20, 12, from, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(to.image(), second);
}

TEST(PictureArea, TransfersAddUp) {
    test::Sandbox sandbox;
    const QImage picture = patternPicture(10, 12);
    PictureArea from("Picture1");
    from.setSize(10, 12);
    load(from, picture, sandbox);
    PictureArea to("Picture2");
    to.setSize(10, 12);
    // Two separate bands, rows 0 to 2 and 6 to 8, then a black strip across them. A transfer that
    // does not continue the last one must keep what is already drawn.
    to.bitBlt(0, 0, 10, 3, from, 0, 0, RasterOp::SrcCopy);
    to.bitBlt(0, 6, 10, 3, from, 0, 6, RasterOp::SrcCopy);
    to.bitBlt(4, 0, 2, 12, from, 0, 0, RasterOp::Blackness);
    QImage expected(10, 12, QImage::Format_RGB32);
    // Rows that no transfer reached, 3 to 5 and 9 to 11, are expected to be black.
    expected.fill(Qt::black);
    QPainter painter(&expected);
    painter.drawImage(QPoint(0, 0), picture, QRect(0, 0, 10, 3));
    painter.drawImage(QPoint(0, 6), picture, QRect(0, 6, 10, 3));
    painter.fillRect(4, 0, 2, 12, Qt::black);
    // Ends painting before the comparison, so that nothing is still drawing on the image.
    painter.end();
    EXPECT_EQ(to.image(), expected);
}

TEST(PictureArea, BlacknessDoesNotTouchTheSharedSource) {
    test::Sandbox sandbox;
    const QImage picture = patternPicture(8, 5);
    PictureArea from("Picture1");
    from.setSize(8, 5);
    load(from, picture, sandbox);
    PictureArea to("Picture2");
    to.setSize(8, 5);
    // Both areas may now share the same pixel data, so the first write to the target has to detach
    // it.
    to.setPictureFrom(from);
    to.bitBlt(0, 0, 2, 5, from, 0, 0, RasterOp::Blackness);
    // A growing band in blackness: 2 columns, then 4. Columns 4 to 7 must still show the picture.
    to.bitBlt(0, 0, 4, 5, from, 0, 0, RasterOp::Blackness);
    EXPECT_TRUE(test::allBlack(to.image(), QRect(0, 0, 4, 5)));
    EXPECT_EQ(to.image().copy(4, 0, 4, 5), picture.copy(4, 0, 4, 5));
    EXPECT_EQ(from.image(), picture);
}

} // namespace
} // namespace lumivue
