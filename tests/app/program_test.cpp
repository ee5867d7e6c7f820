/*
 * Runs Main on a fake platform and checks which mode each command line selects, by the forms
 * loaded, the state left behind and the exact order of platform calls. The fake log records the
 * calls as text, so callsAfterStart first strips the part common to all runs. Saver runs need a
 * stop request from the event pump and setup runs need a timer to close the dialog, since Main
 * would otherwise not come back. Two further tests cover a second running copy and the order of
 * start values and settings.
 */
#include "app/program.h"

#include "app/saver_control.h"
#include "fake_app.h"
#include "setup/setup_form.h"
#include "slideshow/form3.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

using test::FakeApp;

// The branch a command line is expected to take. None means the run ends without a form;
// SetupAndSaver is a saver run that ends in the setup way.
enum class Mode { None, Query, Setup, Saver, SetupAndSaver };

struct CommandLineCase {
    const char* name;
    const char* commandLine;
    // State of the system's saver switch before the run; it decides what "/t" does.
    bool saverActive;
    Mode mode;
};

// GoogleTest finds this by argument lookup and prints the command line instead of raw bytes when a
// case fails.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << '"' << c.commandLine << '"';
}

// What the saver run does before the show starts, with the default settings.
const QStringList SaverStart{"setSaverActive(false)",       "createDisplayContext->7",
                             "showCursor(false)->0",        "showCursor(false)->-1",
                             "waveOutGetNumDevs->1",        "sndPlaySound(,11)",
                             "waveOutSetVolume(0,00020002)"};

// The calls of a run after the lock, the start pointer step and the settings reads.
QStringList callsAfterStart(const CallLog& log) {
    // Works on a copy, so the log itself stays complete.
    QStringList calls = log.calls;
    // The fake pointer count starts at 0, so one call that raises it to 1 is enough.
    EXPECT_EQ(calls.mid(0, 2), (QStringList{"tryAcquire->true", "showCursor(true)->1"}));
    calls.erase(calls.begin(), calls.begin() + 2);
    // The next ten calls must all be settings reads. A shorter log counts as 0 and fails here
    // instead of being cut short unnoticed.
    EXPECT_EQ(calls.size() >= 10 ? calls.mid(0, 10).filter("getPrivateProfile").size() : 0, 10);
    // The smaller of the two counts keeps the erase within the list when calls are absent.
    calls.erase(calls.begin(), calls.begin() + std::min<qsizetype>(10, calls.size()));
    return calls;
}

class MainRunModes : public testing::TestWithParam<CommandLineCase> {};

TEST_P(MainRunModes, BranchOnTheSwitches) {
    const CommandLineCase& c = GetParam();
    FakeApp f;
    f.fake.environment.commandLineText = c.commandLine;
    f.fake.saverSwitch.active = c.saverActive;
    const bool saver = c.mode == Mode::Saver || c.mode == Mode::SetupAndSaver;
    const bool setup = c.mode == Mode::Setup || c.mode == Mode::SetupAndSaver;
    int stops = 0;
    // The first events of the show are a stop request.
    f.fake.pump.onEvents = [&] {
        // Only the first round of events asks for the stop; later rounds just count. The counter
        // afterwards proves that the show reached a yield.
        if (stops++ == 0)
            StopSaver(f.app);
    };
    // Setup mode lives in the Qt event loop until the dialog closes.
    bool setupShown = false;
    // A timer of 0 fires as soon as an event loop runs, which in setup mode is when the dialog is
    // up.
    QTimer closeSetup;
    closeSetup.setSingleShot(true);
    QObject::connect(&closeSetup, &QTimer::timeout, [&] {
        // Visibility is noted before the reject, which hides the dialog.
        setupShown = f.app.setupForm().isVisible();
        f.app.setupForm().reject();
    });
    // Not started for SetupAndSaver, which ends through the stop request instead.
    if (c.mode == Mode::Setup)
        closeSetup.start(0);

    EXPECT_EQ(Main(f.app), ExitProperEnd);

    EXPECT_EQ(f.app.state.CommandLine, c.commandLine);
    EXPECT_EQ(f.app.state.ProgramTitle, "Lumivue");
    EXPECT_EQ(f.app.state.SetupMode, setup);
    EXPECT_EQ(f.app.isSetupFormLoaded(), setup);
    if (c.mode == Mode::Setup) {
        EXPECT_TRUE(setupShown);
    }
    EXPECT_EQ(f.app.isForm3Loaded(), saver);
    EXPECT_EQ(f.app.isForm1Loaded(), saver);

    QStringList calls = callsAfterStart(f.fake.log);
    // The switch query is the first call after the settings reads, so it is taken off before the
    // modes are compared.
    if (QString(c.commandLine).contains("/t")) {
        ASSERT_FALSE(calls.isEmpty());
        // The query must report the state the case set up.
        EXPECT_EQ(calls.takeFirst(),
                  QString("isSaverActive->%1").arg(c.saverActive ? "true" : "false"));
    }
    if (c.mode == Mode::Query) {
        // An active saver makes "/t" show the pointer once more, from 1 to 2, and start nothing
        // else, even with "/s" behind it.
        EXPECT_EQ(calls, QStringList{"showCursor(true)->2"});
    }
    if (c.mode == Mode::None || c.mode == Mode::Setup) {
        EXPECT_EQ(calls, QStringList{});
    }
    if (!saver)
        return;
    EXPECT_EQ(calls.mid(0, SaverStart.size()), SaverStart);
    // The same 7 that createDisplayContext returned in the expected start calls.
    EXPECT_EQ(f.app.state.DisplayDC, 7);
    EXPECT_EQ(f.app.state.ScreenWidth, f.app.form3().width());
    EXPECT_EQ(f.app.state.ScreenHeight, f.app.form3().height());
    EXPECT_GT(f.app.state.ScreenWidth, 0);
    EXPECT_GE(stops, 1) << "the show never yielded";
    // The stop ended the run: the setup way when "/c" came with "/s".
    const QStringList end =
        setup
            ? QStringList{"setSystemPaletteUse(7,1)", "showCursor(true)->0", "setSaverActive(true)"}
            : QStringList{"setSystemPaletteUse(7,1)", "showCursor(true)->0", "setSaverActive(true)",
                          "setSystemPaletteUse(7,1)", "sndPlaySound(null,1)"};
    // Only the tail is compared, because the calls between start and end depend on the show.
    EXPECT_EQ(calls.mid(calls.size() - end.size()), end);
    EXPECT_GE(f.fake.pointer.count, 0);
    EXPECT_TRUE(f.fake.saverSwitch.active);
}

// Switches count only in lower case and with a slash; an empty line means the saver. "/t /s" runs
// the saver only when the query finds the switch off.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, MainRunModes,
    testing::Values(CommandLineCase{"Empty", "", true, Mode::Saver},
                    CommandLineCase{"Saver", "/s", true, Mode::Saver},
                    CommandLineCase{"SaverWithWindow", "/s 1234", true, Mode::Saver},
                    CommandLineCase{"Capital", "/S", true, Mode::None},
                    CommandLineCase{"Minus", "-s", true, Mode::None},
                    CommandLineCase{"DoubleMinus", "--s", true, Mode::None},
                    CommandLineCase{"QuerySaverOn", "/t", true, Mode::Query},
                    CommandLineCase{"QuerySaverOff", "/t", false, Mode::None},
                    CommandLineCase{"QueryThenSaverOn", "/t /s", true, Mode::Query},
                    CommandLineCase{"QueryThenSaverOff", "/t /s", false, Mode::Saver},
                    CommandLineCase{"Setup", "/c", true, Mode::Setup},
                    CommandLineCase{"SetupWithWindow", "/c 99", true, Mode::Setup},
                    CommandLineCase{"SetupAndSaver", "/c /s", true, Mode::SetupAndSaver}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// A held lock must end the run before it touches the pointer, settings or state, so the log holds
// the failed lock attempt alone.
TEST(Main, SecondCopyChangesNothing) {
    FakeApp f;
    f.fake.instanceLock.heldByAnother = true;
    f.fake.pointer.count = -2;
    f.fake.environment.commandLineText = "/s";
    EXPECT_EQ(Main(f.app), ExitAlreadyRunning);
    EXPECT_EQ(f.fake.log.calls, QStringList{"tryAcquire->false"});
    EXPECT_EQ(f.fake.pointer.count, -2);
    EXPECT_TRUE(f.app.state.ProgramTitle.isEmpty());
    EXPECT_FALSE(f.app.isForm3Loaded());
}

// Fills the state with leftovers and expects Main to reset them. The text "none" has no switch, so
// the run ends after the settings are read.
TEST(Main, StartValuesComeBeforeTheSettings) {
    FakeApp f;
    f.fake.environment.commandLineText = "none";
    // Three calls are needed to climb from -3 to 0, and they must all come before the first
    // settings read.
    f.fake.pointer.count = -3;
    f.app.state.WaveDeviceCount = 4;
    f.app.state.SetupMode = true;
    f.app.state.PromptActive = true;
    f.app.state.SlideWindowShown = true;
    f.setSettings({"SlideSpeed=3"});
    EXPECT_EQ(Main(f.app), ExitProperEnd);
    EXPECT_EQ(f.fake.log.calls.mid(0, 5),
              (QStringList{"tryAcquire->true", "showCursor(true)->-2", "showCursor(true)->-1",
                           "showCursor(true)->0",
                           "getPrivateProfileString(" + SettingsSection + ",BitMapsDir,255)"}));
    EXPECT_EQ(f.app.state.WaveDeviceCount, 0);
    EXPECT_FALSE(f.app.state.SetupMode);
    EXPECT_FALSE(f.app.state.PromptActive);
    EXPECT_FALSE(f.app.state.SlideWindowShown);
    // A stored 3 differs from the default of 1, so this shows the value was read and not
    // overwritten by the start values.
    EXPECT_EQ(f.app.settings().SlideSpeed, 3);
}

} // namespace
} // namespace lumivue
