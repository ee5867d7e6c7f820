/*
 * Checks the pointer steps, the small platform operations and the ways StopSaver can go, by
 * comparing the fake platform's call log and the App state. RunningSaver supplies the state of a
 * show in progress, and each test changes only what selects its branch. SetupMode leads to the
 * short ending, no password to the full shutdown, and a stored password keeps the run going.
 */
#include "app/saver_control.h"

#include "fake_app.h"
#include "slideshow/form2.h"
#include "slideshow/picture_area.h"
#include "support/sandbox.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

using test::FakeApp;

TEST(PointerSteps, ReachTheirSideAtLeastOneCallEach) {
    struct Case {
        int start;
        bool show;
        QStringList calls;
    };
    // Showing steps up until the count is 0 or more, hiding steps down until it is below 0. At
    // least one call is made even when the count is already on the right side, so showing from 5
    // gives 6.
    const Case cases[] = {
        {0, true, {"showCursor(true)->1"}},
        {-3, true, {"showCursor(true)->-2", "showCursor(true)->-1", "showCursor(true)->0"}},
        {5, true, {"showCursor(true)->6"}},
        {1, false, {"showCursor(false)->0", "showCursor(false)->-1"}},
        {-1, false, {"showCursor(false)->-2"}},
        {0, false, {"showCursor(false)->-1"}},
    };
    for (const Case& c : cases) {
        // A new App for each case keeps its log and pointer count apart from the others.
        FakeApp f;
        f.fake.pointer.count = c.start;
        c.show ? ShowPointer(f.app) : HidePointer(f.app);
        EXPECT_EQ(f.fake.log.calls, c.calls) << "from " << c.start;
    }
}

TEST(SaverControl, SmallOperationsReachThePlatform) {
    FakeApp f;
    f.fake.saverSwitch.active = false;
    // The reading must follow the switch both ways: false here, true after it is set.
    EXPECT_FALSE(IsSaverActive(f.app));
    SetSaverActive(f.app, true);
    EXPECT_TRUE(IsSaverActive(f.app));
    // The display context is the first argument of the logged palette call, hence "(7,1)".
    f.app.state.DisplayDC = 7;
    f.fake.display.paletteUse = 0;
    RestoreSystemPalette(f.app);
    QWidget window;
    MakeSystemModal(f.app, &window);
    EXPECT_EQ(f.fake.systemModal.modalWindow, &window);
    EXPECT_EQ(f.fake.display.paletteUse, SYSPAL_STATIC);
    EXPECT_EQ(f.fake.log.calls,
              (QStringList{"isSaverActive->false", "setSaverActive(true)", "isSaverActive->true",
                           "setSystemPaletteUse(7,1)", "setSysModalWindow"}));
}

// The run as it stands when a stop request comes: pointer hidden, saver switch off.
struct RunningSaver : FakeApp {
    // Restoring must undo these: a count of -1 needs exactly one showCursor(true) to reach 0.
    RunningSaver() {
        app.state.DisplayDC = 7;
        fake.pointer.count = -1;
        fake.saverSwitch.active = false;
    }
};

TEST(StopSaver, SetupModeEndsTheSetupWay) {
    RunningSaver f;
    f.app.state.SetupMode = true;
    // Differs from the fixture's 7, so the log shows that the palette call uses the current state.
    f.app.state.DisplayDC = 0;
    // A device is present, yet the expected calls contain no sndPlaySound: the setup ending does
    // not stop sound.
    f.app.state.WaveDeviceCount = 1;
    f.app.state.StoredPassword = "$argon2id$anything"; // the setup run never asks for it
    StopSaver(f.app);
    EXPECT_EQ(f.fake.log.calls, (QStringList{"setSystemPaletteUse(0,1)", "showCursor(true)->0",
                                             "setSaverActive(true)"}));
    EXPECT_TRUE(f.app.endRequested());
    EXPECT_EQ(f.app.state.exitCode, ExitProperEnd);
}

TEST(StopSaver, WithoutPasswordRunsTheShutdownSteps) {
    // No device, one and several: only the presence of a device matters, not the number.
    for (const int devices : {0, 1, 3}) {
        RunningSaver f;
        f.app.state.WaveDeviceCount = int16_t(devices);
        StopSaver(f.app);
        // The palette call is expected twice, around the pointer and switch steps.
        QStringList expected{"setSystemPaletteUse(7,1)", "showCursor(true)->0",
                             "setSaverActive(true)", "setSystemPaletteUse(7,1)"};
        // Without a wave device the sound call must be left out altogether.
        if (devices > 0)
            expected << "sndPlaySound(null,1)";
        EXPECT_EQ(f.fake.log.calls, expected) << devices << " devices";
        EXPECT_TRUE(f.app.endRequested());
        EXPECT_EQ(f.app.state.exitCode, ExitProperEnd);
        EXPECT_GE(f.fake.pointer.count, 0);
        EXPECT_TRUE(f.fake.saverSwitch.active);
    }
}

TEST(StopSaver, ReleasesTheBufferedPicture) {
    RunningSaver f;
    Form2& form2 = f.app.form2();
    test::Sandbox sandbox;
    const QString bitmap = sandbox.file("one.bmp");
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A real bitmap on disk is needed, since loadPicture has to succeed for the release to mean
    // anything.
    ASSERT_TRUE(image.save(bitmap, "BMP"));
    ASSERT_TRUE(form2.Picture1().loadPicture(bitmap));
    StopSaver(f.app);
    EXPECT_FALSE(form2.Picture1().hasPicture());
    EXPECT_TRUE(f.app.endRequested());
}

TEST(StopSaver, PasswordSetKeepsTheRunGoing) {
    // With Quillbox 1 the stop turns into a request for a new show, with 0 into no request;
    // neither ends the program.
    for (const int16_t quillbox : {0, 1}) {
        RunningSaver f;
        f.app.state.WaveDeviceCount = 1;
        f.app.settings().Quillbox = quillbox;
        f.app.state.StoredPassword = "iqkdmbja"; // damaged values protect just the same
        StopSaver(f.app);
        EXPECT_FALSE(f.app.endRequested());
        EXPECT_EQ(f.app.state.request, quillbox ? Request::NewShow : Request::None);
        // No platform call at all: the pointer stays hidden and the saver switch off while the
        // password protects the run.
        EXPECT_TRUE(f.fake.log.calls.isEmpty()) << f.fake.log.calls.join(' ').toStdString();
        EXPECT_LT(f.fake.pointer.count, 0);
        EXPECT_FALSE(f.fake.saverSwitch.active);
    }
}

} // namespace
} // namespace lumivue
