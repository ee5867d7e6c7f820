// The run modes of the real program: which command lines start a saver run, which end at once,
// the second copy, the setup mode, and the mark that makes the executable a screen saver.
#include "app/app.h"
#include "support/e2e_fixture.h"
#include "support/e2e_xev.h"
#include "support/tools.h"

#include <gtest/gtest.h>

namespace lumivue::test {
namespace {

// Quotes the joined arguments so that the empty command line still shows in failure messages, as a
// pair of quotes.
std::string joined(const QStringList& arguments) {
    return ("\"" + arguments.join(' ') + "\"").toStdString();
}

struct CommandLine {
    const char* name;
    QStringList arguments;
};

void PrintTo(const CommandLine& line, std::ostream* out) {
    *out << joined(line.arguments);
}

// Test names may hold only letters, digits and underscores, so arguments such as /s cannot serve
// and each row brings its own name.
std::string nameOf(const testing::TestParamInfo<CommandLine>& info) {
    return info.param.name;
}

class SaverCommandLine : public SaverTest, public testing::WithParamInterface<CommandLine> {};

TEST_P(SaverCommandLine, StartsASaverRunThatHidesThePointerAndEndsOnAKey) {
    writeSettings();
    auto saver = launch(GetParam().arguments);
    ASSERT_TRUE(saverIsUp(*saver)) << joined(GetParam().arguments);
    ASSERT_TRUE(x.key("space"));
    EXPECT_TRUE(endsProperly(*saver));
}

// The last row shows that /s also counts inside a longer argument, x/s; a number after /s does not
// prevent the run.
INSTANTIATE_TEST_SUITE_P(, SaverCommandLine,
                         testing::Values(CommandLine{"Empty", {}}, CommandLine{"SlashS", {"/s"}},
                                         CommandLine{"SlashSWithWindowNumber", {"/s", "12345"}},
                                         CommandLine{"SlashSInsideOtherText", {"x/s"}}),
                         nameOf);

class EndingCommandLine : public SaverTest, public testing::WithParamInterface<CommandLine> {};

TEST_P(EndingCommandLine, EndsAtOnceWithoutAWindow) {
    writeSettings();
    // The watcher has to be ready before the launch, or a window mapped early would go uncounted
    // and the zero below would prove nothing.
    XevWatcher maps = XevWatcher::rootMaps(x);
    ASSERT_TRUE(maps.ready()) << "xev does not watch the root window";
    auto program = launch(GetParam().arguments);
    EXPECT_TRUE(endsProperly(*program)) << joined(GetParam().arguments);
    EXPECT_EQ(maps.count("MapNotify"), 0) << joined(GetParam().arguments) << " mapped a window";
}

// "/t" ends because the X server's own screen saver is on (Xvfb's default timeout is 600 s).
INSTANTIATE_TEST_SUITE_P(
    , EndingCommandLine,
    testing::Values(CommandLine{"CapitalS", {"/S"}}, CommandLine{"MinusS", {"-s"}},
                    CommandLine{"DoubleMinusS", {"--s"}}, CommandLine{"CapitalC", {"/C"}},
                    CommandLine{"Query", {"/t"}}, CommandLine{"QueryBeforeSaver", {"/t", "/s"}}),
    nameOf);

// Starts the X server with -s 0, which turns its own screen saver off. That is the difference from
// the QueryBeforeSaver row, where the same arguments end at once.
class QueryWithXScreenSaverOff : public SaverTest {
protected:
    QueryWithXScreenSaverOff() : SaverTest({"-s", "0"}) {}
};

TEST_F(QueryWithXScreenSaverOff, GoesOnToTheSaverRun) {
    writeSettings();
    auto saver = launch({"/t", "/s"});
    ASSERT_TRUE(saverIsUp(*saver));
    ASSERT_TRUE(x.key("space"));
    EXPECT_TRUE(endsProperly(*saver));
}

using SecondCopy = SaverTest;

TEST_F(SecondCopy, EndsAtOnceAndLeavesTheRunningSaverAsItWas) {
    writeSettings();
    auto first = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*first));
    // Watching starts only after the first saver is up, so that its own window is not counted
    // against the second copy.
    XevWatcher maps = XevWatcher::rootMaps(x);
    ASSERT_TRUE(maps.ready());

    auto second = launch({"/s"});
    // An empty optional means that no exit code came within EndTimeoutMs; the ASSERT guards the
    // dereference that follows it.
    const std::optional<int> code = second->waitForExit(EndTimeoutMs);
    ASSERT_TRUE(code.has_value()) << second->report().toStdString();
    EXPECT_EQ(*code, ExitAlreadyRunning);
    EXPECT_EQ(maps.count("MapNotify"), 0) << "the second copy mapped a window";

    // Looks at the first saver after the second has gone: its process, the cursor and both grabs,
    // then a key to show that it still reacts.
    EXPECT_TRUE(first->running()) << first->report().toStdString();
    EXPECT_EQ(x.cursorState(), "hidden");
    const XServer::Grabs grabs = x.grabs();
    EXPECT_TRUE(grabs.keyboard && grabs.pointer) << "the first saver lost its grabs";
    ASSERT_TRUE(x.key("space"));
    EXPECT_TRUE(endsProperly(*first));
}

using SetupMode = SaverTest;

TEST_F(SetupMode, OpensAWindowAndLeavesThePointerVisible) {
    writeSettings();
    auto setup = launch({"/c"});
    QList<XWindow> windows;
    ASSERT_TRUE(showsAWindow(*setup, &windows));
    const QRect screen(QPoint(0, 0), x.size());
    for (const XWindow& window : windows)
        EXPECT_NE(window.geometry, screen) << "setup mode covers the screen";

    // The pointer is moved over the setup window because the cursor shown depends on the window
    // under the pointer.
    const QPoint middle = windows.first().geometry.center();
    ASSERT_TRUE(x.moveTo(middle.x(), middle.y()));
    EXPECT_TRUE(holdsFor([&] { return x.cursorState() == "visible"; }, 500))
        << "setup mode hides the pointer";
    EXPECT_FALSE(x.grabs().keyboard) << "setup mode holds the keyboard";
    EXPECT_TRUE(setup->running()) << setup->report().toStdString();
}

TEST(Executable, CarriesTheScreenSaverDescription) {
    // readelf -p prints the strings of the named ELF section, so the mark is read from the built
    // file without running it.
    const CommandResult section = runCommand("readelf", {"-p", ".scrnsave", LUMIVUE_BINARY});
    ASSERT_TRUE(section.succeeded()) << section.errors.toStdString();
    EXPECT_TRUE(section.output.contains("SCRNSAVE Lumivue")) << section.output.toStdString();
}

} // namespace
} // namespace lumivue::test
