/*
 * Tests the slide show from its parts up to whole runs: rounding, centring and pausing are called
 * directly, then RunShows plays pictures from a sandbox directory on a fake clock and event pump.
 * RunShows returns only when a show ends, so those tests watch and steer it from the pump's event
 * hook, which runs at each yield. The hook reads InPause, CurrentFile and SlideDirection from the
 * shared state, notes each rest once, and asks for a restart or the end when enough has been seen.
 * Without that request the run would go on cycling.
 */
#include "slideshow/slide_show.h"

#include "show_fixture.h"
#include "slideshow/file_list.h"

#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

using test::ShowFixture;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Only exact halves go to the even side: 0.5 gives 0 and 1.5 gives 2, while 2.49 and 2.51 go
    // to the nearest integer, 2 and 3. Negative values mirror the positive ones.
    const std::pair<double, int> cases[] = {{0.5, 0},    {1.5, 2},   {2.5, 2},   {-0.5, 0},
                                            {-1.5, -2},  {-2.5, -2}, {2.49, 2},  {2.51, 3},
                                            {-2.51, -3}, {7.0, 7},   {30.5, 30}, {31.5, 32}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(CenterPicture, CentresBothAreasRoundingHalvesToEven) {
    struct Case {
        QSize window;
        int width, height;
        QPoint expected;
    };
    // Each coordinate is (window - picture) / 2, rounded half to even: (101 - 50) / 2 = 25.5 gives
    // 26. A picture larger than the window gets a negative position, (640 - 1000) / 2 = -180, and
    // keeps its full size.
    const Case cases[] = {
        {{101, 100}, 50, 100, {26, 0}},        // 25.5 -> 26
        {{99, 101}, 50, 40, {24, 30}},         // 24.5 -> 24, 30.5 -> 30
        {{100, 100}, 41, 43, {30, 28}},        // 29.5 -> 30, 28.5 -> 28
        {{100, 100}, 201, 100, {-50, 0}},      // -50.5 -> -50
        {{640, 480}, 1000, 800, {-180, -160}}, // larger than the window
        {{3, 3}, 0, 0, {2, 2}},                // no picture: 1.5 -> 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height() << " "
                                        << c.width << "x" << c.height);
        ShowFixture f(c.window);
        // Both areas start visible, so that the checks below prove CenterPicture hides them.
        f.picture1().setVisible(true);
        f.picture2().setVisible(true);
        // The file is 5 x 4 in each case while the state claims another size: the areas take their
        // geometry from the state, and the image comes from the file unscaled.
        f.prepare(f.writePicture("p.bmp", 5, 4), c.width, c.height);
        const QRect expected(c.expected, QSize(c.width, c.height));
        EXPECT_EQ(f.picture1().geometry(), expected);
        EXPECT_EQ(f.picture2().geometry(), expected);
        EXPECT_EQ(QPoint(f.app.state.FinalLeft, f.app.state.FinalTop), c.expected);
        EXPECT_FALSE(f.picture1().isVisible());
        EXPECT_FALSE(f.picture2().isVisible());
        EXPECT_TRUE(f.app.state.SlideWindowShown);
        EXPECT_EQ(f.picture1().image(), test::patternPicture(5, 4));
    }
}

TEST(CenterPicture, ClearsPicture2OnlyAfterASlidingExit) {
    // SlideDirection 0 is the first cycle; 3 left Picture2 cleared by its wipe already.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (const auto& [previousExit, cleared] : cases) {
        SCOPED_TRACE(previousExit);
        ShowFixture f;
        const QString path = f.writePicture("p.bmp", 6, 6);
        // Gives Picture2 something to lose. In the case of exit 3 it therefore survives here,
        // because no wipe has run.
        f.picture2().loadPicture(path);
        f.app.state.SlideDirection = int16_t(previousExit);
        f.prepare(path, 6, 6);
        EXPECT_EQ(f.picture2().hasPicture(), !cleared);
    }
}

TEST(PauseSeconds, NothingToWaitReturnsAtOnce) {
    for (double seconds : {0.0, -3.0}) {
        ShowFixture f;
        PauseSeconds(f.app, seconds);
        // Neither handles events nor waits, so a pause of zero or less is no yield; a caller that
        // needs one must make it itself.
        EXPECT_EQ(f.fake.pump.processCount, 0);
        EXPECT_EQ(f.fake.pump.waitCount, 0);
    }
}

TEST(PauseSeconds, BlocksUntilTheDeadlineOrAnEvent) {
    struct Case {
        const char* name;
        double start, eventEvery, seconds;
        int waits;
        double end;
    };
    // A wait ends at the next event or at the deadline. With events every 1.5 s, a 5 s pause wakes
    // at 1.5, 3, 4.5 and 5, which makes four waits. The clock counts seconds of the day and
    // restarts at 86400: 86398 + 5 ends at 3, so a deadline compared without the wrap would never
    // be reached.
    const Case cases[] = {
        {"no event: one wait to the deadline", 1000, 0, 5, 1, 1005},
        {"an event every 1.5 s", 1000, 1.5, 5, 4, 1005},
        {"across midnight", 86400 - 2, 1, 5, 5, 3},
        {"starting just before midnight, no event", 86400 - 0.25, 0, 0.5, 1, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixture f;
        f.fake.clock.now = c.start;
        f.fake.pump.eventEvery = c.eventEvery;
        PauseSeconds(f.app, c.seconds);
        EXPECT_EQ(f.fake.pump.waitCount, c.waits);
        EXPECT_NEAR(f.fake.clock.now, c.end, 1e-9);
    }
}

// A show over a picture directory, observed at every yield.
class RunSlideShowTest : public testing::Test {
protected:
    explicit RunSlideShowTest(QSize window = {200, 150}) : f(window) {
        f.app.settings().BmpSeconds = 1;
        f.app.settings().SlideSpeed = 1000;
        QDir().mkpath(f.sandbox.path() + "/pictures");
        f.app.form1().File1().setPath(f.sandbox.path() + "/pictures");
    }
    // Bare name of the picture that rests, one entry per rest.
    QStringList& rests() { return rests_; }
    // Call from the event hook: notes the start of each rest.
    void noteRest() {
        // The hook runs many times during one rest, so only the change of InPause to 1 adds a
        // name. A hook that skips this call can miss a rest or merge two.
        const bool resting = f.app.state.InPause == 1;
        if (resting && !resting_)
            rests_ << QFileInfo(f.app.state.CurrentFile).fileName();
        resting_ = resting;
    }
    int runShows() {
        const int code = RunShows(f.app);
        // The hooks capture locals of the test by reference, so the hook is removed before those
        // go out of scope.
        f.fake.pump.onEvents = nullptr;
        return code;
    }

    ShowFixture f;

private:
    QStringList rests_;
    bool resting_ = false;
};

TEST_F(RunSlideShowTest, ARestartKeepsTheOrderAndNeverResumesTheInterruptedCycle) {
    f.writePicture("a.bmp", 20, 10);
    f.writePicture("b.bmp", 30, 12);
    f.writePicture("c.bmp", 16, 8);
    bool restarted = false;
    QString firstAfterRestart;
    f.fake.pump.onEvents = [&] {
        // Stands before the request below, so it first applies at the yield after the restart and
        // catches the picture current at that moment, even before it rests.
        if (restarted && firstAfterRestart.isEmpty())
            firstAfterRestart = QFileInfo(f.app.state.CurrentFile).fileName();
        noteRest();
        // The flag makes this a single request; the count stays at 1 for many yields.
        if (rests().size() == 1 && !restarted) {
            restarted = true;
            f.app.requestNewShow();
        }
        if (rests().size() == 4)
            f.app.requestEnd(9);
    };
    EXPECT_EQ(runShows(), 9);
    // The restart falls into the rest of a.bmp. The new show goes on with b.bmp instead of
    // finishing that cycle or beginning the list again.
    EXPECT_EQ(rests(), QStringList({"a.bmp", "b.bmp", "c.bmp", "a.bmp"}));
    EXPECT_EQ(firstAfterRestart, "b.bmp");
    EXPECT_EQ(f.fake.random.randomizeCalls, 2); // once per show
}

TEST_F(RunSlideShowTest, Form2IsShownOnlyWhenNotUpForTheShow) {
    f.writePicture("a.bmp", 20, 10);
    int restarts = 0;
    std::vector<bool> visibleAfterRestart;
    f.fake.pump.onEvents = [&] {
        noteRest();
        // True once per show: raising `restarts` below makes it false until the next rest begins.
        if (rests().size() == restarts + 1) {
            visibleAfterRestart.push_back(f.form().isVisible());
            if (restarts == 2) {
                f.app.requestEnd();
                return;
            }
            // Hide it behind the show's back: only SlideWindowShown decides.
            f.form().hide();
            // First round: hidden with the flag false, so the next show brings the window up.
            // Second round: hidden with the flag true, so it stays hidden, which gives true, true,
            // false.
            f.app.state.SlideWindowShown = restarts == 1;
            ++restarts;
            f.app.requestNewShow();
        }
    };
    runShows();
    EXPECT_EQ(visibleAfterRestart, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(f.fake.systemModal.modalWindow, &f.form());
}

TEST_F(RunSlideShowTest, AnEmptyAnswerIsAskedOnceMoreFromTheStart) {
    f.writePicture("a.bmp", 20, 10);
    f.writePicture("b.bmp", 20, 10);
    f.writePicture("photo.Bmp", 20, 10); // counts, but leaves its place empty
    f.fake.pump.onEvents = [&] {
        noteRest();
        if (rests().size() == 5)
            f.app.requestEnd();
    };
    runShows();
    // Three files count, but the third place answers with an empty name. The repeated question
    // gets a.bmp, so the pictures alternate with no empty cycle between them.
    EXPECT_EQ(rests(), QStringList({"a.bmp", "b.bmp", "a.bmp", "b.bmp", "a.bmp"}));
}

TEST_F(RunSlideShowTest, EachCycleDrawsItsEntryAndExitStyle) {
    f.writePicture("a.bmp", 20, 10);
    // Int(3 r) + 1 for the entry, then for the exit, cycle after cycle.
    f.fake.random.queued = {0.0, 0.99, 0.5, 0.34, 0.3333, 0.6667};
    std::vector<std::pair<int, int>> styles;
    int entryStyle = 0;
    f.fake.pump.onEvents = [&] {
        // True at any yield outside a rest once the first rest has been seen; the check of
        // entryStyle below narrows it to the first yield after a rest.
        const bool wasResting = !rests().isEmpty() && f.app.state.InPause == 0;
        noteRest();
        // SlideDirection still holds the entry style during the rest and is overwritten by the
        // exit draw, so it must be read here.
        if (f.app.state.InPause == 1)
            entryStyle = f.app.state.SlideDirection;
        if (wasResting && entryStyle != 0) {
            styles.emplace_back(entryStyle, f.app.state.SlideDirection);
            // Zero means the pair of this cycle is recorded, so later frames of the exit and of
            // the next entry add nothing.
            entryStyle = 0;
        }
        if (styles.size() == 3)
            f.app.requestEnd();
    };
    runShows();
    EXPECT_EQ(styles, (std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {1, 3}}));
}

TEST_F(RunSlideShowTest, TheRestLastsItsSecondsAndEndsWithOneMoreYield) {
    f.writePicture("a.bmp", 20, 10);
    f.app.settings().BmpSeconds = 0;
    int restingYields = 0;
    int restingWaits = 0;
    f.fake.pump.onEvents = [&] {
        noteRest();
        if (f.app.state.InPause == 1) {
            ++restingYields;
            restingWaits = f.fake.pump.waitCount;
        }
        // Waits until the second rest is over, so that all its yields are counted before the end
        // is requested.
        if (rests().size() == 2 && f.app.state.InPause == 0)
            f.app.requestEnd();
    };
    runShows();
    EXPECT_EQ(restingYields, 2); // one yield per rest, no waiting
    EXPECT_EQ(restingWaits, 0);
}

TEST_F(RunSlideShowTest, AHandlerThatAsksNothingLetsTheStepCarryOn) {
    f.writePicture("a.bmp", 20, 10); // rests at top 70 on the 150-row window
    f.app.settings().Quillbox = 1;
    f.app.settings().SlideSpeed = 40;
    std::vector<int> tops;
    f.onFrame([&] {
        // Only the first entry is recorded; frames of the exit would add further positions.
        if (!rests().isEmpty())
            return;
        tops.push_back(f.picture2().top());
        if (tops.size() == 1) {
            QTest::keyClick(&f.form(), Qt::Key_F1); // no character, not Alt+F12: nothing
            QTest::keyClick(&f.form(), Qt::Key_Shift);
        }
    });
    // The pump has one hook, which onFrame has just filled, so it is copied and called from the
    // new one. It goes before noteRest so that a last entry frame seen at the first resting yield
    // is still recorded.
    auto frames = f.fake.pump.onEvents;
    f.fake.pump.onEvents = [&] {
        frames();
        noteRest();
        if (rests().size() == 1)
            f.app.requestEnd();
    };
    runShows();
    // The steps are 40 rows: 109, then 69, which is one row past the resting place, and then the
    // final 70. A step cut short by the keys would break this sequence.
    EXPECT_EQ(tops, (std::vector<int>{109, 69, 70}));
    EXPECT_EQ(rests(), QStringList{"a.bmp"});
    EXPECT_EQ(f.stops(), 0);
}

TEST_F(RunSlideShowTest, AnEmptyCatalogueGivesBlackCyclesThatStillAnswerInput) {
    f.form().resize(200, 150);
    double cycleStart = f.fake.clock.now;
    std::vector<double> cycleSeconds;
    bool black = true;
    f.fake.pump.onEvents = [&] {
        const int before = int(rests().size());
        noteRest();
        // A new rest has begun. The fake clock is read from one start to the next, so the first
        // entry covers only the way to the first rest, while later ones contain a whole rest.
        if (int(rests().size()) != before) {
            cycleSeconds.push_back(f.fake.clock.now - cycleStart);
            cycleStart = f.fake.clock.now;
        }
        // Once false it stays false, so one picture at any yield fails the test.
        black = black && !f.picture2().hasPicture();
        if (rests().size() == 3)
            QTest::keyClick(&f.form(), Qt::Key_A);
    };
    // Here a character key ends the show, and StopSaver runs once, although there was never a
    // picture to display.
    EXPECT_EQ(runShows(), ExitProperEnd);
    EXPECT_TRUE(black);
    EXPECT_EQ(f.stops(), 1);
    ASSERT_EQ(cycleSeconds.size(), 3u);
    // A cycle: the rest of 1 s and the transitions, one frame per step.
    EXPECT_GE(cycleSeconds[2], 1.0);
    const QImage shown = f.form().grab().toImage();
    EXPECT_TRUE(test::allBlack(shown, shown.rect()));
}

} // namespace
} // namespace lumivue
