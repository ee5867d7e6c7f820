/*
 * Plays picture entries, exits and wipes on a small fixture window and compares what each
 * displayed frame shows with exact expected values. A test prepares a picture, runs EntrySetUp and
 * then EntryMotion, and may follow with ExitMotion or WipeToBlack. A callback given to onFrame
 * samples Picture2 at each frame, while BlitLog collects the block transfers behind the reveal and
 * the wipe. Where the callback or the log is attached decides which pass is measured, because
 * EntrySetUp can display frames of its own.
 */
#include "slideshow/transitions.h"

#include "show_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace lumivue {
namespace {

using test::allBlack;
using test::ShowFixture;

struct MotionCase {
    const char* name;
    int pictureSize; // the moving dimension: height for rising, width for sliding
    int speed;
    // Compared as a whole list, so a missing or extra frame fails as surely as a wrong coordinate.
    std::vector<int> frames; // the moving coordinate of Picture2 at each displayed frame
};

// Entry of `style` for a picture of `width` x `height` on a 100 x 100 window; returns the
// coordinate `coordinate` reads at each frame.
std::vector<int> entryFrames(ShowFixture& f, int style, int width, int height,
                             int (PictureArea::*coordinate)() const) {
    f.prepare(f.writePicture("p.bmp", width, height), width, height);
    EntrySetUp(f.app, style);
    std::vector<int> frames;
    // Attached after EntrySetUp, so that frames shown during the set-up stay out of the list. The
    // callback refers to the local list, so callers must not run further frames on `f` after this
    // function returns.
    f.onFrame([&] { frames.push_back((f.picture2().*coordinate)()); });
    EntryMotion(f.app, style);
    return frames;
}

// The first frame is 99 less the speed. A height of 40 rests at (100 - 40) / 2 = 30: with speed 25
// the tops are 74, 49 and 24, and since 24 is past 30 one more frame shows the snap to 30. A
// height of 160 rests at -30, yet the steps already end at -21, once the top edge has left the
// window, and the last frame jumps to -30.
TEST(Transitions, RisingEntryStopsAtOrAboveTheTopThenRests) {
    const MotionCase cases[] = {
        {"steps, overshoot shown then snapped", 40, 25, {74, 49, 24, 30}},
        {"speed beyond the whole distance", 40, 200, {-101, 30}},
        {"as tall as the window", 100, 30, {69, 39, 9, -21, 0}},
        {"taller than the window jumps up", 160, 40, {59, 19, -21, -30}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixture f({100, 100});
        f.app.settings().SlideSpeed = int16_t(c.speed);
        EXPECT_EQ(entryFrames(f, 1, 20, c.pictureSize, &PictureArea::top), c.frames);
        EXPECT_EQ(f.picture2().top(), f.app.state.FinalTop);
        // The frame list covers only the moving coordinate; this checks that the other one is at
        // its resting place too.
        EXPECT_EQ(f.picture2().left(), f.app.state.FinalLeft);
    }
}

// The picture starts one width left of the window. For width 40 and speed 25 that is -40, giving
// -15, 10 and 35. Unlike the rising entry, the snap from 35 to the resting place 30 gets no frame
// of its own, so it shows only in the check of the final position.
TEST(Transitions, SlidingEntrySnapsUnlessOnePastTheRestingPlace) {
    const MotionCase cases[] = {
        {"steps, overshoot snapped", 40, 25, {-15, 10, 35}},
        {"lands on the resting place", 40, 35, {-5, 30}},
        {"lands one past it: no snap, the loop ends", 40, 71, {31}},
        {"speed beyond the whole distance", 40, 500, {460}},
        {"wider than the window (FinalLeft negative)", 160, 50, {-110, -60, -10}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixture f({100, 100});
        f.app.settings().SlideSpeed = int16_t(c.speed);
        EXPECT_EQ(entryFrames(f, 2, c.pictureSize, 20, &PictureArea::left), c.frames);
        EXPECT_EQ(f.picture2().left(), f.app.state.FinalLeft);
        EXPECT_EQ(f.picture2().top(), f.app.state.FinalTop);
    }
}

TEST(Transitions, EveryEntryRestsVisibleWithTheWholePicture) {
    for (int style = 1; style <= 3; ++style) {
        SCOPED_TRACE(style);
        // A new fixture per style, so that no picture or position carries over from the style
        // before.
        ShowFixture f({100, 80});
        f.prepare(f.writePicture("p.bmp", 30, 20), 30, 20);
        EntrySetUp(f.app, style);
        EntryMotion(f.app, style);
        // Centred: (100 - 30) / 2 = 35 and (80 - 20) / 2 = 30.
        EXPECT_EQ(f.picture2().geometry(), QRect(35, 30, 30, 20));
        EXPECT_TRUE(f.picture2().isVisible());
        EXPECT_FALSE(f.picture1().isVisible());
        EXPECT_EQ(f.picture2().image(), test::patternPicture(30, 20));
        EXPECT_EQ(f.picture1().image(), test::patternPicture(30, 20));
    }
}

// An exit starts from the resting place and ends at the first position at or beyond window size
// plus picture size. To the right that is 640 + 300 = 940: speed 10 needs 770 / 10 = 77 frames,
// while speed 9 needs 86 and ends at 170 + 86 * 9 = 944. Downwards it is 480 + 200 = 680, so speed
// 7 takes 78 frames from 140 to 686.
TEST(Transitions, SlidingExitsGoOnUntilOnePictureBeyondTheEdge) {
    struct ExitCase {
        const char* name;
        int style;
        int speed;
        int first, last, count;
    };
    // 300 x 200 picture on 640 x 480: FinalLeft 170, FinalTop 140.
    const ExitCase cases[] = {
        {"right, lands on 940", 1, 10, 180, 940, 77},
        {"right, passes 940", 1, 9, 179, 944, 86},
        {"down, passes 680", 2, 7, 147, 686, 78},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixture f({640, 480});
        f.app.settings().SlideSpeed = int16_t(c.speed);
        f.prepare(f.writePicture("p.bmp", 300, 200), 300, 200);
        EntrySetUp(f.app, 3);
        EntryMotion(f.app, 3);
        std::vector<int> frames;
        // Attached once the entry is over, so the first recorded frame is the first step of the
        // exit.
        f.onFrame(
            [&] { frames.push_back(c.style == 1 ? f.picture2().left() : f.picture2().top()); });
        ExitMotion(f.app, c.style);
        // Must be fatal: front() and back() below need a list that is not empty.
        ASSERT_EQ(int(frames.size()), c.count);
        EXPECT_EQ(frames.front(), c.first);
        EXPECT_EQ(frames.back(), c.last);
        // Equal steps all the way show that the exit neither snaps at its end nor skips a frame.
        for (size_t i = 1; i < frames.size(); ++i)
            EXPECT_EQ(frames[i] - frames[i - 1], c.speed);
        EXPECT_TRUE(f.picture2().hasPicture()); // left where the loop ends, picture and all
    }
}

// The requested band of every block transfer, recorded as asked for.
struct BlitLog {
    // The handler keeps `this` while the connection belongs to the area, so a log must stay where
    // it was built and outlive the last transfer it is to see.
    explicit BlitLog(PictureArea& area) {
        QObject::connect(&area, &PictureArea::blitted, &area,
                         [this](const QRect& requested, RasterOp op) {
                             bands.push_back(requested);
                             ops.push_back(op);
                         });
    }
    std::vector<QRect> bands;
    std::vector<RasterOp> ops;
};

TEST(Transitions, TheRevealGrowsThreeRowsPerFrameThenSetsTheWholePicture) {
    ShowFixture f({100, 120});
    f.prepare(f.writePicture("p.bmp", 50, 100), 50, 100);
    const QImage source = test::patternPicture(50, 100);
    EntrySetUp(f.app, 3); // the hidden pass leaves the whole picture in Picture2
    // Created after the hidden pass, whose transfers would otherwise double the counts below.
    BlitLog log(f.picture2());
    // The window regions the reveal asks to repaint, per frame.
    std::vector<QRect> dirty;
    QObject::connect(&f.picture2(), &PictureArea::changed, &f.picture2(),
                     [&](const QRect& rect, bool) { dirty.push_back(rect); });
    int frame = 0;
    f.onFrame([&] {
        const int h = frame * 3;
        const QImage shown = f.picture2().image();
        EXPECT_EQ(f.picture2().geometry(), QRect(25, 10, 50, 100));
        // The first frame has an empty band, so the band checks start with the second. At frame 2,
        // h is 6: rows 0 to 5 show the picture, the rest is black although the set-up had left the
        // whole picture there, and the one repainted region is (25, 13, 50, 3) in window
        // coordinates.
        if (h > 0) {
            EXPECT_EQ(shown.copy(0, 0, 50, h), source.copy(0, 0, 50, h)) << "frame " << frame;
            EXPECT_TRUE(allBlack(shown, QRect(0, h, 50, 100 - h))) << "frame " << frame;
            // Only the new band is repainted.
            EXPECT_EQ(dirty, std::vector<QRect>{QRect(25, 10 + h - 3, 50, 3)});
        }
        // Also emptied at frame 0, so that repaints from before the first band are not counted
        // against frame 1.
        dirty.clear();
        ++frame;
    });
    EntryMotion(f.app, 3);
    // Heights 0, 3, ..., 99 make 34 transfers. The last one covers rows 0 to 98 of the 100.
    ASSERT_EQ(log.bands.size(), 34u);
    for (size_t i = 0; i < log.bands.size(); ++i) {
        EXPECT_EQ(log.bands[i], QRect(0, 0, 50, int(i) * 3));
        EXPECT_EQ(log.ops[i], RasterOp::SrcCopy);
    }
    EXPECT_EQ(frame, 34);
    EXPECT_EQ(f.picture2().image(), source); // row 99 came with the whole picture
}

TEST(Transitions, RevealWhilePicture2IsHiddenShowsNothingAndTakesAsLong) {
    ShowFixture f({100, 120});
    f.prepare(f.writePicture("p.bmp", 50, 30), 50, 30);
    int hiddenFrames = 0;
    int repaints = 0;
    QObject::connect(&f.picture2(), &PictureArea::changed, &f.picture2(),
                     [&](const QRect&, bool) { ++repaints; });
    // Attached before EntrySetUp, unlike in the other tests, because the hidden pass is itself
    // what is measured here.
    f.onFrame([&] { hiddenFrames += f.picture2().isVisible() ? 0 : 1; });
    EntrySetUp(f.app, 3);
    EXPECT_EQ(hiddenFrames, 11); // heights 0, 3, ..., 30
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(f.picture2().image(), test::patternPicture(50, 30));
}

TEST(Transitions, WipeToBlackBlackensTwoColumnsPerFrameFromTheLeft) {
    ShowFixture f({100, 100});
    f.prepare(f.writePicture("p.bmp", 7, 4), 7, 4);
    EntrySetUp(f.app, 2);
    EntryMotion(f.app, 2);
    const QImage source = test::patternPicture(7, 4);
    BlitLog log(f.picture2());
    int frame = 0;
    f.onFrame([&] {
        const int w = frame * 2;
        const QImage shown = f.picture2().image();
        EXPECT_TRUE(allBlack(shown, QRect(0, 0, w, 4))) << "frame " << frame;
        // Not cleared first: the columns not yet reached still show the picture.
        EXPECT_EQ(shown.copy(w, 0, 7 - w, 4), source.copy(w, 0, 7 - w, 4)) << "frame " << frame;
        ++frame;
    });
    WipeToBlack(f.app);
    // Widths 0, 2, 4 and 6 fit into 7, so column 6 is never blackened by a transfer; it goes when
    // the picture is dropped at the end.
    const std::vector<QRect> widths = {QRect(0, 0, 0, 4), QRect(0, 0, 2, 4), QRect(0, 0, 4, 4),
                                       QRect(0, 0, 6, 4)};
    EXPECT_EQ(log.bands, widths);
    EXPECT_EQ(log.ops, std::vector<RasterOp>(4, RasterOp::Blackness));
    EXPECT_FALSE(f.picture2().hasPicture());
    EXPECT_EQ(f.picture2().geometry(), QRect(46, 48, 7, 4)); // 46.5 and 48: to the even
}

// With a size of zero both loops still run once, at height 0 or width 0, so each transition asks
// for one empty transfer and shows one frame.
TEST(Transitions, AnEmptyPictureGetsOneEmptyTransfer) {
    ShowFixture f({100, 100});
    f.prepare(QString(), 0, 0);
    BlitLog log(f.picture2());
    RevealDown(f.app);
    WipeToBlack(f.app);
    EXPECT_EQ(log.bands, (std::vector<QRect>{QRect(0, 0, 0, 0), QRect(0, 0, 0, 0)}));
    EXPECT_EQ(log.ops, (std::vector<RasterOp>{RasterOp::SrcCopy, RasterOp::Blackness}));
    EXPECT_EQ(f.fake.pump.frameCount, 2);
}

} // namespace
} // namespace lumivue
