// The trace marks of a display cycle: the benchmark finds each motion, its frames, the load and
// the rest by them, so a mark that goes missing or lands in the wrong place shows here.
#include "show_fixture.h"
#include "slideshow/file_list.h"

#include <QDir>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

// The events with each run of frames folded into one "N frames".
QStringList folded(const QStringList& events) {
    QStringList result;
    int frames = 0;
    for (const QString& event : events) {
        if (event == "frame") {
            ++frames;
            continue;
        }
        if (frames > 0)
            result << QString("%1 frames").arg(frames);
        frames = 0;
        result << event;
    }
    if (frames > 0)
        result << QString("%1 frames").arg(frames);
    return result;
}

struct CycleCase {
    const char* name;
    double entryDraw;
    double exitDraw;
    QStringList expected;
};

// Stable names: the test list must read the same at every run.
void PrintTo(const CycleCase& cycle, std::ostream* out) {
    *out << cycle.name;
}

class ShowTraceTest : public testing::TestWithParam<CycleCase> {};

// A 20 x 10 picture in a 200 x 150 window, 1000 pixels per sliding step: each slide takes one
// or two frames, the reveal 10 / 3 + 1 = 4, the wipe 20 / 2 + 1 = 11.
TEST_P(ShowTraceTest, MarksEveryPhaseOfACycleInOrder) {
    test::ShowFixture f({200, 150});
    f.app.settings().BmpSeconds = 1;
    f.app.settings().SlideSpeed = 1000;
    QDir().mkpath(f.sandbox.path() + "/pictures");
    f.app.form1().File1().setPath(f.sandbox.path() + "/pictures");
    f.writePicture("a.bmp", 20, 10);
    f.fake.random.queued = {GetParam().entryDraw, GetParam().exitDraw};
    f.fake.pump.onEvents = [&] {
        if (f.fake.trace.events.count("cycle begin") == 2)
            f.app.requestEnd();
    };
    RunShows(f.app);
    f.fake.pump.onEvents = nullptr;

    const QStringList events = folded(f.fake.trace.events);
    ASSERT_GE(events.size(), 1);
    EXPECT_EQ(events.mid(0, events.lastIndexOf("cycle begin")), GetParam().expected);
}

const QStringList cycleStart{"cycle begin", "picture loaded"};
const QStringList rest{"rest begin", "rest end"};

INSTANTIATE_TEST_SUITE_P(
    Styles, ShowTraceTest,
    testing::Values(
        CycleCase{"Entry1Exit2", 0.0, 0.5,
                  cycleStart + QStringList{"entry 1 rise begin", "2 frames", "entry 1 rise end"} +
                      rest + QStringList{"exit 2 drop begin", "1 frames", "exit 2 drop end"}},
        CycleCase{"Entry2Exit3", 0.5, 0.9,
                  cycleStart + QStringList{"entry 2 slide begin", "1 frames", "entry 2 slide end"} +
                      rest + QStringList{"exit 3 wipe begin", "11 frames", "exit 3 wipe end"}},
        CycleCase{"Entry3Exit1", 0.9, 0.0,
                  cycleStart +
                      QStringList{"entry 3 hidden reveal begin", "4 frames",
                                  "entry 3 hidden reveal end", "entry 3 reveal begin", "4 frames",
                                  "entry 3 reveal end"} +
                      rest + QStringList{"exit 1 slide begin", "1 frames", "exit 1 slide end"}}),
    [](const testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumivue
