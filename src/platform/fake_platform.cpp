/*
 * Stands in for the real services: the calls answer from plain fields that a test sets, and the
 * methods given a CallLog append a line to it, so the order of calls across services can be
 * checked. The profile functions work on byte arrays in memory but go through the same ini helpers
 * as the file-based ones. Time moves only through FakeClock::advance, which the event pump calls
 * after it has run the test's hook.
 */
#include "platform/fake_platform.h"

#include "platform/ini.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <utility>

namespace lumivue {

QStringList CallLog::matching(const QString& prefix) const {
    QStringList result;
    for (const QString& call : calls) {
        if (call.startsWith(prefix))
            result << call;
    }
    return result;
}

int FakeProfile::getPrivateProfileString(const QString& section, const QString& key,
                                         const QString& defaultValue, QString& buffer, int size,
                                         const QString& file) {
    log_.add(QStringLiteral("getPrivateProfileString(%1,%2,%3)").arg(section, key).arg(size));
    std::optional<QString> value;
    // A missing file and a missing key end the same way: value stays empty and the caller's
    // default is used.
    if (files.contains(file))
        value = ini::findValue(files.value(file), section, key);
    return ini::copyLimited(value.value_or(ini::withoutTrailingBlanks(defaultValue)), size, buffer);
}

uint16_t FakeProfile::getPrivateProfileInt(const QString& section, const QString& key,
                                           int defaultValue, const QString& file) {
    log_.add(QStringLiteral("getPrivateProfileInt(%1,%2,%3)").arg(section, key).arg(defaultValue));
    std::optional<QString> value;
    if (files.contains(file))
        value = ini::findValue(files.value(file), section, key);
    return value ? ini::parseInt(*value) : uint16_t(defaultValue);
}

bool FakeProfile::writePrivateProfileString(const QString& section, const QString& key,
                                            const QString& value, const QString& file) {
    log_.add(QStringLiteral("writePrivateProfileString(%1,%2,%3)").arg(section, key, value));
    // The call is logged before this test, so a refused write still shows in the log while files
    // stays as it was.
    if (failWrites)
        return false;
    // For an absent file, value() gives empty bytes, so the first write creates the entry.
    files[file] = ini::withValue(files.value(file), section, key, value);
    return true;
}

bool FakeInstanceLock::tryAcquire() {
    log_.add(QStringLiteral("tryAcquire->%1").arg(heldByAnother ? "false" : "true"));
    return !heldByAnother;
}

int FakePointer::showCursor(bool show) {
    // The count is changed before it is logged, so the line shows the new value: from 0, hiding
    // gives "showCursor(false)->-1".
    count += show ? 1 : -1;
    log_.add(QStringLiteral("showCursor(%1)->%2").arg(show ? "true" : "false").arg(count));
    return count;
}

bool FakeSaverSwitch::isActive() {
    log_.add(QStringLiteral("isSaverActive->%1").arg(active ? "true" : "false"));
    return active;
}

void FakeSaverSwitch::setActive(bool value) {
    active = value;
    log_.add(QStringLiteral("setSaverActive(%1)").arg(value ? "true" : "false"));
}

DisplayHandle FakeDisplay::createDisplayContext() {
    log_.add(QStringLiteral("createDisplayContext->7"));
    return 7;
}

int FakeDisplay::setSystemPaletteUse(DisplayHandle dc, int use) {
    log_.add(QStringLiteral("setSystemPaletteUse(%1,%2)").arg(dc).arg(use));
    // Stores the new use and returns the one before, so a caller can hand that back later to
    // restore it.
    return std::exchange(paletteUse, use);
}

void FakeSystemModal::setSysModalWindow(QWidget* window) {
    modalWindow = window;
    log_.add(QStringLiteral("setSysModalWindow"));
}

void FakeSystemModal::addCover(QWidget* window) {
    covers.push_back(window);
    log_.add(QStringLiteral("addCover"));
}

int FakeSound::waveOutGetNumDevs() {
    log_.add(QStringLiteral("waveOutGetNumDevs->%1").arg(devices));
    return devices;
}

bool FakeSound::sndPlaySound(const QString& path, uint16_t flags) {
    log_.add(QStringLiteral("sndPlaySound(%1,%2)")
                 .arg(path.isNull() ? QStringLiteral("null") : path)
                 .arg(flags));
    playing = path;
    // Only an empty path counts as failure; the device count and the file's existence are not
    // looked at.
    return !path.isEmpty();
}

bool FakeSound::waveOutSetVolume(uint16_t device, uint32_t value) {
    // The volume is logged as eight hex digits, so 0x8000 appears as 00008000.
    log_.add(QStringLiteral("waveOutSetVolume(%1,%2)").arg(device).arg(value, 8, 16, QChar('0')));
    volume = value;
    return true;
}

void FakeClock::advance(double seconds) {
    // Starting at 86390, advancing by 20 seconds gives 86410, which wraps to 10.
    now = std::fmod(now + seconds, 24 * 3600.0);
}

void FakeRandom::randomize() {
    ++randomizeCalls;
    log_.add(QStringLiteral("randomize"));
}

double FakeRandom::next() {
    // Queued values come out in the order they were added; after that every draw gives fallback.
    // Draws leave no line in the log.
    if (queued.empty())
        return fallback;
    const double value = queued.front();
    queued.erase(queued.begin());
    return value;
}

void FakeEventPump::runHook() {
    // Calling an empty std::function would throw, so a test without a hook simply gets no events.
    if (onEvents)
        onEvents();
}

void FakeEventPump::processEvents() {
    ++processCount;
    runHook();
}

void FakeEventPump::waitForNextFrame() {
    ++frameCount;
    // Cleared before the hook runs, so only an interrupt raised during this wait counts. An
    // interrupted wait leaves the clock where it is.
    interrupted = false;
    runHook();
    if (!interrupted)
        clock_.advance(frameSeconds);
}

void FakeEventPump::waitForEvents(double seconds) {
    ++waitCount;
    interrupted = false;
    runHook();
    if (interrupted)
        return;
    // With eventEvery 0.25, a wait of 1 second advances 0.25 and a wait of 0.1 advances 0.1; with
    // eventEvery 0 the whole time passes. The clamp below keeps negative waits from turning the
    // clock back.
    const double step = eventEvery > 0 ? std::min(eventEvery, seconds) : seconds;
    clock_.advance(std::max(step, 0.0));
}

int32_t FakeGifLibrary::manyGifLoad(const QString& path, int16_t& outWidth, int16_t& outHeight) {
    log_.add(QStringLiteral("manyGifLoad(%1)").arg(path));
    // A failed load also drops the picture loaded before, and it leaves both sizes untouched.
    loaded_ = loads;
    if (!loads)
        return 0;
    outWidth = width;
    outHeight = height;
    return 1;
}

int16_t FakeGifLibrary::manyDibWrite(const QString& path) {
    log_.add(QStringLiteral("manyDibWrite(%1)").arg(path));
    // Like the real library, a write lets the picture go.
    if (!std::exchange(loaded_, false) || writeFrom.isEmpty())
        return 0;
    QFile source(writeFrom);
    QFile target(path);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return 0;
    // Copying an empty source still counts as written, because only a negative result is an error.
    return target.write(source.readAll()) >= 0 ? 1 : 0;
}

} // namespace lumivue
