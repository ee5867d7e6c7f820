// The smaller real services under the offscreen platform.
#include "platform/fake_platform.h"
#include "platform/real_platform.h"
#include "platform/real_services.h"
#include "support/audio.h"
#include "support/pulse_server.h"
#include "support/sandbox.h"
#include "support/scoped_environment.h"
#include "support/tools.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QScopeGuard>
#include <QScreen>
#include <QSoundEffect>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

using test::ScopedEnvironmentVariable;

TEST(ProcessEnvironment, FindsTheTemporaryAndSettingsDirectories) {
    // Row keeps the inputs beside the results. TEMP comes before TMPDIR, and an empty value counts
    // as absent: with TEMP "" and TMPDIR "/t2//" the answer is "/t2". Trailing slashes are
    // dropped.
    struct Row {
        std::optional<QByteArray> temp, tmpdir, configHome;
        QString expectedTemp, expectedSettings;
    };
    const QString home = QDir::homePath();
    // The last two rows end in the same defaults: a relative XDG_CONFIG_HOME such as
    // "relative/cfg" is ignored just like an absent one, so the settings go to .config/lumivue
    // under the home directory.
    const Row rows[] = {
        {"/t1/", "/t2", "/cfg", "/t1", "/cfg/lumivue"},
        {"", "/t2//", "/cfg/", "/t2", "/cfg/lumivue"},
        {std::nullopt, std::nullopt, std::nullopt, "/tmp", home + "/.config/lumivue"},
        {std::nullopt, std::nullopt, "relative/cfg", "/tmp", home + "/.config/lumivue"},
    };
    for (const Row& row : rows) {
        // The variables are set before the environment object is built, so a row holds whether it
        // reads them in its constructor or at the call. They go out of scope with the row.
        ScopedEnvironmentVariable temp("TEMP", row.temp);
        ScopedEnvironmentVariable tmpdir("TMPDIR", row.tmpdir);
        ScopedEnvironmentVariable config("XDG_CONFIG_HOME", row.configHome);
        const ProcessEnvironment environment("/s");
        EXPECT_EQ(environment.tempDirectory(), row.expectedTemp);
        EXPECT_EQ(environment.settingsDirectory(), row.expectedSettings);
        EXPECT_EQ(environment.commandLine(), "/s");
    }
}

TEST(CursorPointer, BlanksTheCursorWhileTheCountIsBelowZero) {
    // The override cursor belongs to the whole application. One left over from another test would
    // make the null checks below fail for the wrong reason.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        CursorPointer pointer;
        // showCursor answers with the count after the change. It starts at 0, so the first show
        // gives 1, and two hides are needed before the cursor goes blank at -1.
        EXPECT_EQ(pointer.showCursor(true), 1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(pointer.showCursor(false), 0);
        EXPECT_EQ(pointer.showCursor(false), -1);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
        // Going from -1 to -2 must not push a second override cursor. Qt keeps overrides on a
        // stack, so a second one would still be there when the count returns to 0.
        EXPECT_EQ(pointer.showCursor(false), -2);
        EXPECT_EQ(pointer.showCursor(true), -1);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(pointer.showCursor(true), 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "one override, restored once";
        // Leaves the count at -1 on purpose, so that the destructor has an override to take back.
        pointer.showCursor(false);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a hidden pointer ends with its count";
}

TEST(MersenneRandom, SeedsFromTheTimeOfDayWithItsFractions) {
    FakeClock clock;
    MersenneRandom random(clock);
    // Sets the clock, reseeds and draws 100 values, which makes the sequence depend on the given
    // time alone and not on earlier calls.
    const auto draws = [&](double now) {
        clock.now = now;
        random.randomize();
        std::vector<double> values;
        for (int i = 0; i < 100; ++i) {
            values.push_back(random.next());
            EXPECT_GE(values.back(), 0.0);
            // The upper bound is exclusive. The catalogue scales such a value by its size, and a
            // 1.0 would point one past the last picture.
            EXPECT_LT(values.back(), 1.0);
        }
        return values;
    };
    EXPECT_EQ(draws(3600.125), draws(3600.125));
    // The two times differ by a millisecond. A seed made from whole seconds would be 3600 for both
    // and give the same sequence.
    EXPECT_NE(draws(3600.125), draws(3600.126));
}

TEST(X11SaverSwitch, DoesNothingWithoutAnXServer) {
    // The premise of the test: on another platform plugin an X server could be present, and the
    // switch could then act on a live session.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    X11SaverSwitch saver;
    EXPECT_FALSE(saver.isActive());
    // These calls have no result to compare. What is tested is that both directions return
    // normally while the saver switch is inactive.
    saver.setActive(false);
    saver.setActive(true);
}

TEST(ScreenDisplay, AnswersForThePrimaryScreen) {
    ScreenDisplay display;
    EXPECT_NE(display.createDisplayContext(), 0);
    // The setter returns the previous value. The first call stores 2 and returns the initial
    // SYSPAL_STATIC, and the second returns that 2.
    EXPECT_EQ(display.setSystemPaletteUse(1, 2), SYSPAL_STATIC);
    EXPECT_EQ(display.setSystemPaletteUse(1, SYSPAL_STATIC), 2);
    // Colour depth is planes times bits per pixel. With a single plane, bitsPerPixel has to carry
    // the full depth of the screen.
    EXPECT_EQ(display.planes(), 1);
    EXPECT_EQ(display.bitsPerPixel(), QGuiApplication::primaryScreen()->depth());
}

// The grabs cannot be taken on the offscreen platform: a test grabber records where they go.
struct SystemModalTest : testing::Test {
    // windowHandle() is null until the native window exists, so the widgets are shown first. The
    // grabber receives a QWindow, whose name is separate from the widget's, so both get the same
    // one.
    SystemModalTest() {
        cover.setObjectName("cover");
        saver.setObjectName("saver");
        cover.show();
        saver.show();
        cover.windowHandle()->setObjectName("cover");
        saver.windowHandle()->setObjectName("saver");
    }
    bool grab(QWindow& window) {
        grabbedBy.push_back(window.objectName());
        // The counter is tested before it is lowered: starting at 3, three calls fail and the
        // fourth succeeds. Later calls succeed too, since it stays at or below 0.
        return failuresLeft-- <= 0;
    }
    QString target() const {
        return modal.grabTarget() ? modal.grabTarget()->objectName() : QStringLiteral("none");
    }
    int failuresLeft = 0;
    QStringList grabbedBy;
    QWidget cover;
    QWidget saver;
    // Declared last, so it is destroyed first, while the widgets and the members its grab function
    // writes to still exist.
    GrabbingSystemModal modal{[this](QWindow& window) { return grab(window); }};
};

TEST_F(SystemModalTest, RetriesUntilTheGrabsAreHeld) {
    failuresLeft = 3;
    modal.addCover(&cover);
    modal.setSysModalWindow(&saver);
    EXPECT_EQ(target(), "saver");
    // The target is settled at once, but the grab has failed so far. Retries need the event loop,
    // which qWaitFor runs.
    EXPECT_FALSE(modal.grabsHeld());
    EXPECT_TRUE(QTest::qWaitFor([&] { return modal.grabsHeld(); }, 2000));
    EXPECT_EQ(grabbedBy.last(), "saver");
    // Three failures and one success make four attempts at least. More are allowed, and only the
    // last one has to go to the saver.
    EXPECT_GE(grabbedBy.size(), 4);
}

// The order of preference is an open modal dialog, then the system modal window, then the cover.
// The test steps down this order by hiding or destroying the current holder.
TEST_F(SystemModalTest, FallsBackToTheCoverAndFollowsModalDialogs) {
    modal.addCover(&cover);
    modal.setSysModalWindow(&saver);
    ASSERT_EQ(target(), "saver");

    QDialog dialog;
    dialog.setObjectName("dialog");
    dialog.setModal(true);
    dialog.show();
    // Polled rather than checked at once, because the change of target may need events to be
    // processed first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return target() == "dialog"; }, 2000))
        << target().toStdString();
    dialog.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return target() == "saver"; }, 2000))
        << target().toStdString();

    saver.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return target() == "cover"; }, 2000))
        << target().toStdString();
    saver.show();
    modal.setSysModalWindow(&saver);
    // Held by a pointer so that the test can destroy the window while it is the system modal one.
    auto form = std::make_unique<QWidget>();
    form->setObjectName("form");
    form->show();
    modal.setSysModalWindow(form.get());
    EXPECT_EQ(target(), "form");
    // After the form is destroyed the target is the cover, although the saver is visible again: an
    // earlier system modal window is not remembered.
    form.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return target() == "cover"; }, 2000))
        << target().toStdString();
    EXPECT_TRUE(modal.grabsHeld());
}

// Plays through a private sound server and measures what comes out of its null sink.
TEST(EffectSound, LoopsTheSoundAtTheVolumeOfOurStream) {
    if (!test::PulseServer::available() || !test::commandAvailable("sox"))
        GTEST_SKIP() << "needs pulseaudio, pactl, parec and sox";
    test::Sandbox sandbox;
    test::PulseServer server(sandbox.path(), sandbox.path());
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    // Qt Multimedia connects to the server once, at its first use in the process.
    ScopedEnvironmentVariable route("PULSE_SERVER", server.address());
    // QSoundEffect leaves its audio sink to the event loop to delete: once the sound is gone,
    // delete it while the server still runs, so that its stream ends properly.
    const auto deleteSink =
        qScopeGuard([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
    // Locals are destroyed in reverse order: first the sound, then the guard runs the deferred
    // deletions, and then the server and its sandbox go.
    EffectSound sound;
    ASSERT_EQ(sound.waveOutGetNumDevs(), 1);
    EXPECT_FALSE(sound.sndPlaySound(sandbox.file("missing.wav"), SND_ASYNC | SND_LOOP));
    // A tone of amplitude 0.5, far shorter than the recording: only a loop fills it.
    const QString wave = sandbox.file("tone.wav");
    ASSERT_TRUE(test::makeToneWave(wave, 0.2, 0, 0.5));

    // Each 16-bit half is the volume of one channel, and 0x8000 of 0xFFFF is about one half. The
    // value must be kept until sndPlaySound creates the effect.
    EXPECT_TRUE(sound.waveOutSetVolume(0, 0x80008000u)); // before the effect exists
    EXPECT_TRUE(sound.sndPlaySound(wave, SND_ASYNC | SND_NODEFAULT | SND_LOOP));
    // The file is loaded asynchronously. A recording started before the effect is ready could
    // catch silence.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sound.effect()->status() == QSoundEffect::Ready; }, 5000));
    // The next `seconds` that the null sink plays, from a recorder started now.
    const auto record = [&](double seconds) {
        test::Recorder recorder(server);
        // An empty result means that the recorder failed. Silence would give bytes of low
        // amplitude, so the two cannot be confused.
        return recorder.waitUntilRecording() ? recorder.recordFromNow(seconds) : QByteArray();
    };
    const QByteArray played = record(1.0);
    ASSERT_FALSE(played.isEmpty()) << "the recording failed";
    // Amplitude 0.5 at half volume gives a peak of 0.25.
    EXPECT_NEAR(test::peakAmplitude(played), 0.25, 0.03);
    // A sine with peak 0.25 has an RMS of about 0.177. Sounding for just half of the time would
    // bring it down to about 0.125, below the limit.
    EXPECT_GT(test::rmsAmplitude(played), 0.15) << "the tone plays all along";

    EXPECT_FALSE(sound.sndPlaySound(QString(), SND_ASYNC));
    EXPECT_FALSE(sound.effect()->isPlaying()) << "a null name stops the sound";
    // Gives sound already handed to the server time to play out before silence is measured.
    QTest::qWait(200);
    const QByteArray after = record(0.5);
    ASSERT_FALSE(after.isEmpty()) << "the recording failed";
    EXPECT_LT(test::peakAmplitude(after), 0.01);
}

TEST(RealPlatform, WiresOneServiceOfEachKind) {
    RealPlatform real("/s");
    Platform& platform = real.platform();
    EXPECT_EQ(platform.environment.commandLine(), "/s");
    // The platform exposes its services as base types, so the casts are what shows that the
    // concrete classes are in place.
    EXPECT_NE(dynamic_cast<FileProfile*>(&platform.profile), nullptr);
    EXPECT_NE(dynamic_cast<GiflibGifLibrary*>(&platform.gif), nullptr);
    const double now = platform.clock.secondsSinceMidnight();
    EXPECT_GE(now, 0.0);
    EXPECT_LT(now, 24 * 3600.0);
}

} // namespace
} // namespace lumivue
