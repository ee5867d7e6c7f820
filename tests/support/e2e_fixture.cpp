/*
 * Gives each end-to-end test its settings and its program run, and turns waiting into assertion
 * results. The checks poll the X server or the process until a condition holds, the program has
 * ended or a deadline passes. Failures after a successful start carry the program's own report, so
 * a crash can be told from a slow start.
 */
#include "support/e2e_fixture.h"

#include "support/tools.h"

#include <algorithm>

namespace lumivue::test {

SaverTest::SaverTest(const QStringList& xServerArguments) : x({1280, 720}, xServerArguments) {}

void SaverTest::SetUp() {
    // A fatal failure here keeps googletest from running the test body without a display.
    ASSERT_TRUE(x.started()) << x.failure().toStdString();
}

void SaverTest::writeSettings(const SettingsKeys& overrides) const {
    SettingsKeys keys = {{"BitMapsDir", sandbox.picturesDir() + "/"},
                         {"BmpSeconds", "1"},
                         {"SlideSpeed", "20"},
                         {"SoundFlag", "0"},
                         {"Quillbox", "0"}};
    // Replacing in place keeps each key once in the file. An appended key is found as well, so if
    // `overrides` names a key twice, the later value wins.
    for (const auto& [key, value] : overrides) {
        auto same = std::find_if(keys.begin(), keys.end(),
                                 [&](const auto& entry) { return entry.first == key; });
        if (same != keys.end())
            same->second = value;
        else
            keys.append({key, value});
    }
    sandbox.writeSettings(keys);
}

std::unique_ptr<LumivueProcess> SaverTest::launch(const QStringList& arguments) const {
    return std::make_unique<LumivueProcess>(sandbox.environment(x), arguments);
}

// Waits for the window, then the hidden pointer, then the grabs. Each wait has its own deadline,
// so a failing run can take up to three times StartTimeoutMs.
testing::AssertionResult SaverTest::saverIsUp(LumivueProcess& saver) const {
    if (!saver.started())
        return testing::AssertionFailure() << "lumivue did not start: " << LUMIVUE_BINARY;
    // Each wait gives up as soon as the program has ended.
    bool fullScreen = false;
    waitUntil(
        [&] {
            fullScreen = x.fullScreenWindow(saver.pid()).has_value();
            return fullScreen || !saver.running();
        },
        StartTimeoutMs, 50);
    // The flag is tested rather than the result of waitUntil, which is also true when the program
    // has ended.
    if (!fullScreen)
        return testing::AssertionFailure()
               << "no full-screen window appeared; " << saver.report().toStdString();
    QString cursor;
    waitUntil([&] { return (cursor = x.cursorState()) == "hidden" || !saver.running(); },
              StartTimeoutMs, 50);
    if (cursor != "hidden")
        return testing::AssertionFailure()
               << "the pointer over the saver is " << cursor.toStdString() << "; "
               << saver.report().toStdString();
    XServer::Grabs grabs;
    waitUntil(
        [&] {
            // Both grabs are read afresh in each poll and must be held at the same time.
            grabs = x.grabs();
            return (grabs.keyboard && grabs.pointer) || !saver.running();
        },
        StartTimeoutMs, 50);
    if (!grabs.keyboard || !grabs.pointer)
        return testing::AssertionFailure()
               << "the saver does not hold the input (keyboard grabbed: " << grabs.keyboard
               << ", pointer grabbed: " << grabs.pointer << "); " << saver.report().toStdString();
    // The program may have ended just after the last wait saw what it wanted.
    if (!saver.running())
        return testing::AssertionFailure() << saver.report().toStdString();
    return testing::AssertionSuccess();
}

testing::AssertionResult SaverTest::showsAWindow(LumivueProcess& program,
                                                 QList<XWindow>* windows) const {
    QList<XWindow> found;
    waitUntil(
        [&] {
            found = x.visibleWindows(program.pid());
            return !found.isEmpty() || !program.running();
        },
        StartTimeoutMs, 50);
    // Stored before the check, so the caller's list is overwritten, with an empty one, on failure
    // too.
    if (windows)
        *windows = found;
    if (found.isEmpty())
        return testing::AssertionFailure()
               << "no window appeared; " << program.report().toStdString();
    return testing::AssertionSuccess();
}

testing::AssertionResult SaverTest::endsProperly(LumivueProcess& saver, int timeoutMs) const {
    // No code means either that the deadline passed or that the program crashed; the report tells
    // which.
    const std::optional<int> code = saver.waitForExit(timeoutMs);
    if (!code)
        return testing::AssertionFailure() << "did not end properly within " << timeoutMs << " ms; "
                                           << saver.report().toStdString();
    if (*code != 0)
        return testing::AssertionFailure() << saver.report().toStdString();
    return testing::AssertionSuccess();
}

} // namespace lumivue::test
