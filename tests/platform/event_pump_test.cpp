// The real event pump sleeps in the event loop: timing is measured against wall and CPU time.
#include "platform/real_services.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <thread>

namespace lumivue {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

double wallSeconds() {
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

template <typename Action> double secondsTaken(Action action) {
    const double start = wallSeconds();
    action();
    return wallSeconds() - start;
}

TEST(QtEventPump, PacesFramesAtTheRefreshRateAndSleeps) {
    QtEventPump pump(50);
    pump.waitForNextFrame(); // starts the frame clock
    const double cpuBefore = processCpuSeconds();
    const double wall = secondsTaken([&] {
        for (int frame = 0; frame < 25; ++frame)
            pump.waitForNextFrame();
    });
    const double cpu = processCpuSeconds() - cpuBefore;
    // A loaded machine may wake late, never early.
    EXPECT_GT(wall, 0.45) << "25 frames at 50 per second";
    EXPECT_LT(wall, 0.8);
    EXPECT_LT(cpu, wall * 0.2) << "cpu " << cpu << " s for " << wall << " s";
}

TEST(QtEventPump, FollowsTheScreensRateWhenGivenNone) {
    QtEventPump pump;
    pump.waitForNextFrame();
    const double wall = secondsTaken([&] {
        for (int frame = 0; frame < 30; ++frame)
            pump.waitForNextFrame();
    });
    EXPECT_GT(wall, 0.45) << "30 frames at the offscreen screen's 60 per second";
    EXPECT_LT(wall, 0.8);
}

TEST(QtEventPump, KeepsASteadyFrameClock) {
    QtEventPump pump(10);
    pump.waitForNextFrame();
    // Late by less than a period: the due frame comes at once, the next one on the old beat.
    std::this_thread::sleep_for(150ms);
    EXPECT_LT(secondsTaken([&] { pump.waitForNextFrame(); }), 0.05);
    const double onTheBeat = secondsTaken([&] { pump.waitForNextFrame(); });
    EXPECT_GT(onTheBeat, 0.02);
    EXPECT_LT(onTheBeat, 0.09);
    // Late by more than a period: the clock starts again one period from now.
    std::this_thread::sleep_for(350ms);
    const double resynchronised = secondsTaken([&] { pump.waitForNextFrame(); });
    EXPECT_GT(resynchronised, 0.07);
    EXPECT_LT(resynchronised, 0.16);
}

TEST(QtEventPump, WaitForEventsEndsAtTheFirstEventOrTheDeadline) {
    QtEventPump pump;
    pump.processEvents(); // what a yield runs before it waits: the start-up events
    const double cpuBefore = processCpuSeconds();
    const double idle = secondsTaken([&] { pump.waitForEvents(0.3); });
    EXPECT_GT(idle, 0.29);
    EXPECT_LT(idle, 0.5);
    EXPECT_LT(processCpuSeconds() - cpuBefore, 0.05) << "a resting wait sleeps";

    bool ran = false;
    QObject scope; // the timer dies with the test even when the wait failed to see it
    QTimer::singleShot(50, &scope, [&] { ran = true; });
    const double early = secondsTaken([&] { pump.waitForEvents(5); });
    EXPECT_TRUE(ran);
    EXPECT_LT(early, 0.5);
}

TEST(QtEventPump, InterruptEndsAWaitAfterTheCurrentEvent) {
    QtEventPump pump(2);
    pump.waitForNextFrame();
    int events = 0;
    // The timers die with the test: a wait may end before the last of them has fired.
    QObject scope;
    QTimer::singleShot(50, &scope, [&] { ++events; });
    QTimer::singleShot(100, &scope, [&] {
        ++events;
        pump.interrupt();
    });
    const double frame = secondsTaken([&] { pump.waitForNextFrame(); });
    EXPECT_EQ(events, 2) << "an event without interrupt does not end the frame";
    EXPECT_GT(frame, 0.09);
    EXPECT_LT(frame, 0.3) << "the frame of 0.5 s ended at the interrupt";

    QTimer::singleShot(50, &scope, [&] { pump.interrupt(); });
    EXPECT_LT(secondsTaken([&] { pump.waitForEvents(5); }), 0.5);
}

TEST(QtEventPump, ProcessEventsRunsWhatIsPendingAndReturns) {
    QtEventPump pump;
    bool posted = false;
    QMetaObject::invokeMethod(
        qApp, [&] { posted = true; }, Qt::QueuedConnection);
    EXPECT_LT(secondsTaken([&] { pump.processEvents(); }), 0.1);
    EXPECT_TRUE(posted);
}

} // namespace
} // namespace lumivue
