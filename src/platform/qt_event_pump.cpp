#include "platform/real_services.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace lumivue {

namespace {

constexpr double DefaultFramesPerSecond = 60.0;
// Longer waits are cut here so that the deadline arithmetic cannot overflow.
constexpr double LongestWaitSeconds = 24 * 3600.0;

} // namespace

QtEventPump::SteadyClock::duration QtEventPump::framePeriod() const {
    double rate = framesPerSecond_;
    if (rate <= 0) {
        const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        rate = screen ? screen->refreshRate() : 0;
    }
    if (!(rate >= 1 && rate <= 1000))
        rate = DefaultFramesPerSecond;
    return std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(1 / rate));
}

void QtEventPump::processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Posted events and the deletions that are safe at this depth.
    QCoreApplication::sendPostedEvents();
}

void QtEventPump::waitForNextFrame() {
    const SteadyClock::duration period = framePeriod();
    const SteadyClock::time_point now = SteadyClock::now();
    if (frameDeadline_)
        *frameDeadline_ += period;
    // A frame clock that fell more than a period behind starts again from now.
    if (!frameDeadline_ || now - *frameDeadline_ > period)
        frameDeadline_ = now + period;
    runEventsUntil(*frameDeadline_, false);
}

void QtEventPump::waitForEvents(double seconds) {
    if (!(seconds > 0))
        return;
    const auto wait = std::chrono::duration<double>(std::min(seconds, LongestWaitSeconds));
    runEventsUntil(SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(wait),
                   true);
}

void QtEventPump::interrupt() {
    interrupted_ = true;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (waitDepth_ > 0 && dispatcher)
        dispatcher->wakeUp();
}

void QtEventPump::runEventsUntil(SteadyClock::time_point deadline, bool firstBatchOnly) {
    // An interrupt ends every wait in progress, nested ones included.
    if (waitDepth_ == 0)
        interrupted_ = false;
    ++waitDepth_;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!interrupted_) {
        const SteadyClock::time_point now = SteadyClock::now();
        if (now >= deadline)
            break;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        wake.start(int(left.count()));
        // Sleeps in the dispatcher until an event (at the latest the timer) comes.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (firstBatchOnly)
            break;
    }
    --waitDepth_;
}

} // namespace lumivue
