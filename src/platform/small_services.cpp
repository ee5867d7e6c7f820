// The services that are a few lines each: pointer count, display, clock, random generator.
#include "platform/real_services.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <bit>

namespace lumivue {

CursorPointer::~CursorPointer() {
    if (count_ < 0 && qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

int CursorPointer::showCursor(bool show) {
    const bool wasHidden = count_ < 0;
    count_ += show ? 1 : -1;
    const bool hidden = count_ < 0;
    if (qGuiApp && hidden != wasHidden) {
        if (hidden)
            QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }
    return count_;
}

int ScreenDisplay::setSystemPaletteUse(DisplayHandle, int use) {
    return std::exchange(paletteUse_, use);
}

int ScreenDisplay::bitsPerPixel() {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->depth() : 24;
}

double TimeOfDayClock::secondsSinceMidnight() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void MersenneRandom::randomize() {
    // The whole double, fractions included, is the seed: seeds a millisecond apart differ.
    generator_.seed(std::bit_cast<uint64_t>(clock_.secondsSinceMidnight()));
    uniform_.reset();
}

double MersenneRandom::next() {
    // Some standard libraries round a value just below 1 up to 1; draw again then.
    double value = uniform_(generator_);
    while (value >= 1.0)
        value = uniform_(generator_);
    return value;
}

} // namespace lumivue
