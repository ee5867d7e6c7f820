// The slide show benchmark: starts the real program under Xvfb and measures it from outside
// (the root window's pixels, /proc) and through its trace, beside feh on the same pictures.
// Usage: lumivue_bench [--quick] [--lumivue PATH] [--work DIR]
#include "pictures.h"
#include "report.h"
#include "runs.h"
#include "statistics.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

using namespace lumivue::bench;

namespace {

struct Screen {
    int width;
    int height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// How long and how often to measure; the quick plan is a smoke run at 1920x1080 only.
struct Plan {
    // The plan is the full run as it stands; planFor only lowers these numbers for the quick one.
    // Each screen height listed here needs an entry of the same height in showLimit, because
    // measureShow looks it up with at(), which throws when the key is missing.
    std::vector<Screen> screens{{1920, 1080}, {3840, 2160}};
    int startsPerStyle = 3; // start-up samples wanted for each entry style
    int maxLumivueStarts = 24;
    int fehStarts = 7;
    double startupLimit = 300; // seconds per screen for the start-up runs
    int timesPerMotion = 3;    // each of the six motions seen at least this often
    std::map<int, double> showLimit{{1080, 480}, {2160, 720}}; // seconds, by screen height
    int gifCycles = 3;
    double gifLimit = 240;
    int gifFehStarts = 5;
    ShowSettings show{"", 10, 10};
    double fehRestSeconds = 10;
};

// The defaults of Plan are the full run, so the quick plan overwrites single fields. screens and
// showLimit have to change together: the quick plan keeps the 1080 key that its one screen looks
// up.
Plan planFor(bool quick) {
    Plan plan;
    if (!quick)
        return plan;
    plan.screens = {{1920, 1080}};
    plan.startsPerStyle = 1;
    plan.maxLumivueStarts = 8;
    plan.fehStarts = 3;
    plan.startupLimit = 120;
    plan.timesPerMotion = 1;
    plan.showLimit = {{1080, 240}};
    plan.gifCycles = 1;
    plan.gifLimit = 120;
    plan.gifFehStarts = 3;
    return plan;
}

// Progress goes to the error stream, so that standard output carries the report alone and can be
// redirected to a file. std::endl flushes each line, which lets a run of many minutes be followed
// live.
void progress(const std::string& text) {
    std::cerr << "[bench] " << text << std::endl;
}

// "1 run", "3 runs".
std::string counted(size_t count, const std::string& noun, const std::string& plural = "") {
    // Zero takes the plural too, as in "0 runs"; a plural given by the caller replaces the plain
    // "s" ending.
    return std::to_string(count) + " " + (count == 1 ? noun : plural.empty() ? noun + "s" : plural);
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// What one screen of the plan yields: main fills in the picture and the rate, then measureStarts
// and measureShow add their samples. The report functions read it only after the runs on every
// screen have ended.
struct ScreenResults {
    Screen screen;
    Picture picture;
    std::optional<double> rate;
    std::map<int, std::vector<StartupSample>> lumivueStarts; // by entry style (0 unknown)
    std::vector<StartupSample> fehStarts;                    // the first also measured at rest
    ShowFigures show;
};

struct GifResults {
    Picture picture;
    ShowFigures show;
    std::vector<StartupSample> fehStarts;
    ShowFigures withoutPictures; // the same show over an empty directory: the program's own size
};

// completed holds rests beside the motions, under the key Rest, so that key is counted as 0. With
// two completed motions and three rests the result is 2.
int motionsCompleted(const ShowFigures& show) {
    int motions = 0;
    for (const auto& [name, count] : show.completed)
        motions += name == Rest ? 0 : count;
    return motions;
}

// Entry styles 1 to 3 each need startsPerStyle samples. Starts filed under style 0, where the
// trace named no entry, do not count, so they can use up attempts without bringing this to an end;
// maxLumivueStarts bounds that.
bool startsShort(const ScreenResults& results, const Plan& plan) {
    for (int style = 1; style <= 3; ++style) {
        const auto found = results.lumivueStarts.find(style);
        if (found == results.lumivueStarts.end() || int(found->second.size()) < plan.startsPerStyle)
            return true;
    }
    return false;
}

// Lumivue until every entry style was seen often enough, feh alternating with it.
void measureStarts(ScreenResults& results, const Plan& plan, const Tools& tools, const XServer& x) {
    PictureWatch watch(x.display());
    ShowSettings settings = plan.show;
    settings.pictureDirectory = results.picture.directory;
    const double timeout = 60;
    // The warm-up results are dropped, so that the first counted start of either program does not
    // bear the cost of reading its files from a cold disk cache. The deadline below is set
    // afterwards, so the warm-up does not use up the time limit.
    progress("warm-up starts (not counted)");
    lumivueStartup(tools, x, watch, settings, "warm-up-lumivue", timeout);
    fehStartup(tools, x, watch, results.picture, "warm-up-feh", timeout);

    const double deadline = monotonicSeconds() + plan.startupLimit;
    int starts = 0;
    // Each round starts at most one feh and one Lumivue, so that a slow change in the machine's
    // load touches both alike. The deadline is looked at between rounds only, and a round under
    // way may run past it. When feh has its samples the rounds go on with Lumivue alone, and the
    // other way round.
    while (monotonicSeconds() < deadline) {
        auto& feh = results.fehStarts;
        const bool wantFeh = int(feh.size()) < plan.fehStarts;
        const bool wantLumivue = starts < plan.maxLumivueStarts && startsShort(results, plan);
        if (!wantFeh && !wantLumivue)
            break;
        if (wantFeh) {
            // The rest is asked for until one feh start succeeds, so the sample that carries the
            // rest load is the first in the vector; reportProcessor reads it through front(). A
            // failed start adds nothing, and the next attempt uses the same label again.
            const double rest = feh.empty() ? plan.fehRestSeconds : 0;
            const std::string label = "feh-start-" + std::to_string(feh.size() + 1);
            if (auto sample = fehStartup(tools, x, watch, results.picture, label, timeout, rest)) {
                feh.push_back(*sample);
                progress(label + ": " + milliseconds(sample->toPixel, 1));
            }
        }
        if (wantLumivue) {
            // starts counts attempts, including those that give no sample, so a program that fails
            // to show a picture cannot hold the loop beyond maxLumivueStarts. This differs from
            // feh, where only the successes are counted.
            const std::string label = "lumivue-start-" + std::to_string(++starts);
            if (auto sample = lumivueStartup(tools, x, watch, settings, label, timeout)) {
                results.lumivueStarts[sample->entryStyle].push_back(*sample);
                progress(label + " (entry " + std::to_string(sample->entryStyle) +
                         "): " + milliseconds(sample->toPixel, 1));
            }
        }
    }
}

// Goes through Motions and not through the map, so that a motion not yet seen appears as 0 and the
// order stays the same from run to run.
std::string countsOf(const ShowFigures& show) {
    std::string text;
    for (const Motion& motion : Motions) {
        const auto found = show.completed.find(motion.traceName);
        text += std::string(text.empty() ? "" : ", ") + motion.traceName + " " +
                std::to_string(found == show.completed.end() ? 0 : found->second);
    }
    return text;
}

// Runs the show until each motion and a rest were seen often enough.
void measureShow(ScreenResults& results, const Plan& plan, const Tools& tools, const XServer& x) {
    ShowSettings settings = plan.show;
    settings.pictureDirectory = results.picture.directory;
    const int times = plan.timesPerMotion;
    progress("show run on " + results.picture.label + " (up to " +
             fixed(plan.showLimit.at(results.screen.height), 0) + " s)");
    // The condition holds when every motion has been completed `times` times and at least one rest
    // is complete. The rest is needed because reportProcessor judges the load at rest; without it
    // that row would have no data. The time limit is there for a motion that does not turn up
    // often enough.
    results.show = runShow(tools, x, settings, "show-" + results.screen.name(),
                           plan.showLimit.at(results.screen.height), [times](const ShowFigures& f) {
                               for (const Motion& motion : Motions) {
                                   const auto found = f.completed.find(motion.traceName);
                                   if (found == f.completed.end() || found->second < times)
                                       return false;
                               }
                               return f.completed.contains(Rest);
                           });
    progress("show run: " + fixed(results.show.wallSeconds, 0) + " s, " +
             std::to_string(results.show.cycles) + " cycles (" + countsOf(results.show) + "); " +
             results.show.ending);
}

void measureGif(GifResults& results, const Plan& plan, const Tools& tools, const XServer& x) {
    PictureWatch watch(x.display());
    // A fixed number of feh starts, with no warm-up and no rest measurement: the GIF report uses
    // their times to the first pixel and their peak memory. A start without a sample is not
    // repeated, so the median may rest on fewer.
    for (int start = 1; start <= plan.gifFehStarts; ++start) {
        const std::string label = "feh-gif-" + std::to_string(start);
        if (auto sample = fehStartup(tools, x, watch, results.picture, label, 60)) {
            results.fehStarts.push_back(*sample);
            progress(label + ": " + milliseconds(sample->toPixel, 1));
        }
    }
    ShowSettings settings = plan.show;
    settings.pictureDirectory = results.picture.directory;
    settings.bmpSeconds = 1;
    const int cycles = plan.gifCycles;
    progress("show run on " + results.picture.label + " (up to " + fixed(plan.gifLimit, 0) + " s)");
    // At least one motion after the last load, so that the peak memory includes a transition.
    results.show =
        runShow(tools, x, settings, "show-gif", plan.gifLimit, [cycles](const ShowFigures& f) {
            return int(f.cycleToLoaded.size()) >= cycles && motionsCompleted(f) >= 1;
        });
    progress("show run: " + fixed(results.show.wallSeconds, 0) + " s, " +
             std::to_string(results.show.cycleToLoaded.size()) + " loads; " + results.show.ending);

    // A run over a directory without pictures gives the peak memory of the program by itself,
    // which reportMemory prints under the GIF row for comparison. It stops after two motions or 30
    // seconds, and its results go into a separate field so that the GIF figures stay as they are.
    settings.pictureDirectory = tools.work + "/pictures/empty/";
    std::filesystem::create_directories(settings.pictureDirectory);
    progress("show run over an empty directory");
    results.withoutPictures =
        runShow(tools, x, settings, "show-empty", 30,
                [](const ShowFigures& f) { return motionsCompleted(f) >= 2; });
}

// ---- the report ----

std::vector<double> pixelTimes(const std::vector<StartupSample>& samples) {
    std::vector<double> times;
    for (const auto& sample : samples)
        times.push_back(sample.toPixel);
    return times;
}

std::string medianWithCount(const Summary& summary) {
    if (summary.count == 0)
        return "no data";
    return milliseconds(summary.median, 1) + " (n=" + std::to_string(summary.count) + ")";
}

// Takes the largest peak of the samples, since one start that needed more memory sets the figure.
// Samples without a reading are passed over; if none has one the result is empty, which the memory
// table shows as "no data" and not as zero.
std::optional<long> highestPeak(const std::vector<StartupSample>& samples) {
    std::optional<long> peak;
    for (const auto& sample : samples) {
        if (sample.peakKiB)
            peak = std::max(peak.value_or(0), *sample.peakKiB);
    }
    return peak;
}

// How the steps over `limit` spread over the runs: a few late steps in one run differ from a
// steady cost. Empty when there are none.
std::string lateSteps(const std::vector<std::vector<double>>& runs, double limit) {
    size_t late = 0;
    size_t lateRuns = 0;
    for (const auto& run : runs) {
        const auto count =
            std::count_if(run.begin(), run.end(), [&](double s) { return s > limit; });
        late += size_t(count);
        // The comparison adds 1 for a run with at least one late step, however many it has. With a
        // limit of 25 ms, runs of {16, 40, 30}, {17} and {26} ms give " (3 over, in 2 of 3 runs)".
        lateRuns += count > 0;
    }
    if (late == 0)
        return "";
    return " (" + std::to_string(late) + " over, in " + std::to_string(lateRuns) + " of " +
           counted(runs.size(), "run") + ")";
}

void reportSteps(Report& report, const ScreenResults& results) {
    std::string title =
        "Transition steps (interval between displayed frames), " + results.screen.name();
    if (results.rate)
        title += ": Qt reports " + fixed(*results.rate, 3) + " Hz, period " +
                 milliseconds(1 / *results.rate, 3);
    report.section(title);
    const ShowFigures& show = results.show;
    for (const Motion& motion : Motions) {
        const auto found = show.stepIntervals.find(motion.traceName);
        const std::vector<std::vector<double>> runs =
            found == show.stepIntervals.end() ? std::vector<std::vector<double>>{} : found->second;
        // The intervals of all runs are pooled for the median and the percentile, so a long run
        // weighs more than a short one. The separate runs are kept for lateSteps, which needs to
        // know where the late steps fell.
        std::vector<double> all;
        for (const auto& run : runs)
            all.insert(all.end(), run.begin(), run.end());
        const Summary steps = summarize(all);
        const std::string figure = std::string(motion.label) + ": median, " +
                                   counted(steps.count, "step") + " in " +
                                   counted(runs.size(), "run");
        // The limits are multiples of the refresh period, so without a usable rate there is
        // nothing to judge against and the motion gets a "no data" row, even if steps were
        // measured. The check also keeps the division below from a rate of zero.
        if (steps.count == 0 || !results.rate || *results.rate <= 0) {
            report.add({figure, "no data", "-", "", Verdict::NoData});
            continue;
        }
        // At 60 Hz the period is 16.667 ms: the median has to lie between 16.333 and 17.000 ms,
        // the 95th percentile at or below 18.333 ms and the maximum at or below 25 ms. The last
        // bound lies halfway between one period and two, so a step that skips a whole frame
        // exceeds it.
        const double period = 1 / *results.rate;
        report.add({figure, milliseconds(steps.median), "-",
                    milliseconds(period * 0.98) + " .. " + milliseconds(period * 1.02),
                    verdictOf(std::abs(steps.median - period) <= 0.02 * period)});
        report.add({"    95th percentile", milliseconds(steps.p95), "-",
                    "<= " + milliseconds(period * 1.1), verdictOf(steps.p95 <= 1.1 * period)});
        report.add({"    maximum", milliseconds(steps.max) + lateSteps(runs, 1.5 * period), "-",
                    "<= " + milliseconds(period * 1.5), verdictOf(steps.max <= 1.5 * period)});
    }
    if (show.timeLimitReached)
        report.note("The show run reached its time limit (" + fixed(show.wallSeconds, 0) +
                    " s) before every motion was seen " + "often enough.");
}

// Adds up processor and wall time so that a share is taken over the whole time, which weighs long
// phases more. Loads of 0.1 s in 1 s and 0.1 s in 3 s give 0.2 / 4 = 5 %, where the mean of the
// two shares would be 6.7 %. count is reset on every call, also for an unknown phase, so callers
// can reuse one variable.
Load sumOf(const std::map<std::string, std::vector<Load>>& loads, const std::string& phase,
           size_t& count) {
    Load total;
    count = 0;
    const auto found = loads.find(phase);
    if (found == loads.end())
        return total;
    for (const Load& load : found->second) {
        total.processor += load.processor;
        total.wall += load.wall;
        ++count;
    }
    return total;
}

// A wall time of zero would make the division meaningless, so it reads "no data".
std::string shareOf(const Load& load, int decimals) {
    return load.wall > 0 ? percent(load.processor / load.wall, decimals) : "no data";
}

void reportProcessor(Report& report, const std::vector<ScreenResults>& screens) {
    report.section("Processor time (utime + stime from /proc, share of one core)");
    for (const ScreenResults& results : screens) {
        // The reveal's 10 % goal is judged at a height of 1080 only; at other heights a measured
        // share is shown as information. The goal for the picture at rest further down applies to
        // every screen.
        const bool judged = results.screen.height == 1080;
        const std::string name = results.screen.name();
        const ShowFigures& show = results.show;
        size_t count = 0;
        const Load reveal = sumOf(show.loads, "entry 3 reveal", count);
        const std::string figure = "visible reveal (entry 3), " + name + ": " +
                                   counted(count, "reveal") + ", " + fixed(reveal.wall, 1) + " s";
        if (count == 0)
            report.add({figure, "no data", "-", "<= 10 %", Verdict::NoData});
        else
            report.add(
                {figure, shareOf(reveal, 1), "-", judged ? "<= 10 %" : "",
                 judged ? verdictOf(reveal.processor / reveal.wall <= 0.10) : Verdict::Info});

        // This call overwrites count, so the reveal row above has to be finished first. From here
        // on count is the number of rests.
        const Load rest = sumOf(show.loads, Rest, count);
        const std::string restFigure = "picture at rest, " + name + ": " + counted(count, "rest") +
                                       ", " + fixed(rest.wall, 1) + " s";
        std::string feh = "no data";
        // Only the first feh sample was measured at rest, so front() is the one to ask; its
        // reading can still be missing.
        if (!results.fehStarts.empty() && results.fehStarts.front().restLoad)
            feh = percent(*results.fehStarts.front().restLoad) + " (" +
                  fixed(results.fehStarts.front().restWindow, 0) + " s)";
        if (count == 0)
            report.add({restFigure, "no data", feh, "<= 0.5 %", Verdict::NoData});
        else
            report.add({restFigure, shareOf(rest, 2), feh, "<= 0.5 %",
                        verdictOf(rest.processor / rest.wall <= 0.005)});

        // Where the work of a frame goes: the program, and Xvfb drawing what it sends.
        std::vector<std::pair<std::string, std::string>> phases{
            {HiddenReveal, "hidden reveal pass"}};
        for (const Motion& motion : Motions)
            phases.emplace_back(motion.traceName, motion.label);
        for (const auto& [phase, label] : phases) {
            // A phase that the show did not reach is left out, since these rows carry no goal. The
            // check has to come before the server's sum, which writes its own number into count.
            const Load program = sumOf(show.loads, phase, count);
            if (count == 0)
                continue;
            const Load server = sumOf(show.serverLoads, phase, count);
            report.add({"  " + label + ", " + name + ": Lumivue (Xvfb)",
                        shareOf(program, 1) + " (" + shareOf(server, 1) + ")", "-", "",
                        Verdict::Info});
        }
    }
    report.note("/proc counts in ticks of 10 ms: over 10 s one tick is 0.1 %.");
}

// Where the start of entries 1 and 2 spends its time, from the trace and the pixel watch.
void reportStartStages(Report& report, const ScreenResults& results) {
    std::vector<double> toCycle, loading, setUp, toPixel;
    for (int style : {1, 2}) {
        const auto found = results.lumivueStarts.find(style);
        if (found == results.lumivueStarts.end())
            continue;
        for (const StartupSample& sample : found->second) {
            // A sample needs all three trace marks, so that the four lists stay of equal length
            // and describe the same starts. Marks at 200, 300 and 350 ms with the pixel at 400 ms
            // give stages of 200, 100, 50 and 50 ms. The stages of one start add up to its time to
            // the pixel; their medians need not.
            if (!sample.toCycle || !sample.toLoaded || !sample.toEntry)
                continue;
            toCycle.push_back(*sample.toCycle);
            loading.push_back(*sample.toLoaded - *sample.toCycle);
            setUp.push_back(*sample.toEntry - *sample.toLoaded);
            toPixel.push_back(sample.toPixel - *sample.toEntry);
        }
    }
    if (toCycle.empty())
        return;
    report.note("Where the start of entries 1 and 2 goes (trace marks; medians of " +
                counted(toCycle.size(), "start") + "):");
    const auto stage = [&](const std::string& label, const std::vector<double>& values) {
        report.add(
            {"    " + label, milliseconds(summarize(values).median, 1), "-", "", Verdict::Info});
    };
    stage("process start to the first cycle", toCycle);
    stage("cycle begin to the picture in Picture1", loading);
    stage("then the entry set-up (loads into Picture2, Picture1)", setUp);
    stage("then the first step, until its pixel is seen", toPixel);
}

void reportStarts(Report& report, const ScreenResults& results) {
    report.section("Start of the process to the first picture pixel, " + results.screen.name() +
                   " (root window polled from outside)");
    const Summary feh = summarize(pixelTimes(results.fehStarts));
    // Indexed by entry style. Index 0 is a placeholder, since style 0 gets a note in place of a
    // row.
    const char* names[] = {"", "entry 1, rising", "entry 2, sliding in",
                           "entry 3, reveal (after its hidden pass)"};
    for (int style = 0; style <= 3; ++style) {
        const auto found = results.lumivueStarts.find(style);
        const std::vector<StartupSample> samples =
            found == results.lumivueStarts.end() ? std::vector<StartupSample>{} : found->second;
        if (style == 0) {
            if (!samples.empty())
                report.note(std::to_string(samples.size()) +
                            " starts showed a picture but traced no entry style.");
            continue;
        }
        const Summary lumivue = summarize(pixelTimes(samples));
        const std::string figure =
            std::string(names[style]) + ": median of " + counted(lumivue.count, "start");
        // The goal compares two medians, so either side without samples leaves the verdict open.
        // Lumivue's own samples are then not shown either, while feh's median still is.
        if (lumivue.count == 0 || feh.count == 0) {
            report.add({figure, "no data", medianWithCount(feh), "<= feh", Verdict::NoData});
            continue;
        }
        // The fastest and slowest start in whole milliseconds, given only when there are at least
        // two; with one sample both would repeat the median.
        const std::string range = lumivue.count > 1 ? " [" + fixed(lumivue.min * 1000, 0) + ".." +
                                                          fixed(lumivue.max * 1000, 0) + "]"
                                                    : "";
        report.add({figure, milliseconds(lumivue.median, 1) + range, medianWithCount(feh), "<= feh",
                    verdictOf(lumivue.median <= feh.median)});
    }
    reportStartStages(report, results);
    report.note("Entry 3 first runs the reveal hidden, as long as the visible one (a frame per 3 "
                "rows), so its first");
    // One frame per 3 rows and one more: 361 frames at a height of 1080 and 721 at 2160.
    report.note("pixel comes about " + fixed(results.screen.height / 3.0 + 1, 0) +
                " frames later by design; that wait is not start-up work.");
}

void reportGif(Report& report, const GifResults& gif) {
    report.section("GIF 4000x3000 on 1920x1080");
    const Summary feh = summarize(pixelTimes(gif.fehStarts));
    const Summary loads = summarize(gif.show.cycleToLoaded);
    const std::string fehText = medianWithCount(feh) + " start to pixel";
    // The two sides measure different spans: Lumivue's runs from the start of a cycle to the
    // loaded picture inside a running show, feh's from the start of its process to the first
    // pixel. feh's figure therefore includes its own start-up.
    if (loads.count == 0 || feh.count == 0) {
        report.add({"cycle begin to the picture in Picture1", "no data", fehText, "<= feh",
                    Verdict::NoData});
        return;
    }
    report.add(
        {"cycle begin to the picture in Picture1: median of " + counted(loads.count, "cycle"),
         milliseconds(loads.median, 1), fehText, "<= feh", verdictOf(loads.median <= feh.median)});
    // The first cycle is shown apart because it may differ from the later ones, and the median
    // would hide that. There is at least one load here, so front() is valid.
    report.add(
        {"  first cycle", milliseconds(gif.show.cycleToLoaded.front(), 1), "-", "", Verdict::Info});
}

void reportMemory(Report& report, const std::vector<ScreenResults>& screens,
                  const GifResults& gif) {
    report.section("Peak resident memory (VmHWM; Lumivue over its whole show run)");
    // Both figures are needed for a verdict, but one that exists is printed even when the other is
    // missing. The printed limit is cut to whole KiB while the verdict uses the exact product:
    // with feh at 101 KiB the limit is formatted from 151, and the comparison is made with 151.5.
    const auto row = [&](const std::string& label, std::optional<long> lumivue,
                         std::optional<long> feh) {
        if (!lumivue || !feh) {
            report.add({label, lumivue ? mebibytes(*lumivue) : "no data",
                        feh ? mebibytes(*feh) : "no data", "<= 1.5 x feh", Verdict::NoData});
            return;
        }
        report.add({label, mebibytes(*lumivue), mebibytes(*feh),
                    "<= " + mebibytes(long(1.5 * double(*feh))) + " (1.5 x feh)",
                    verdictOf(double(*lumivue) <= 1.5 * double(*feh))});
    };
    for (const ScreenResults& results : screens)
        row(results.picture.label + " on " + results.screen.name(), results.show.peakKiB,
            highestPeak(results.fehStarts));
    row(gif.picture.label + " on 1920x1080", gif.show.peakKiB, highestPeak(gif.fehStarts));
    if (gif.withoutPictures.peakKiB)
        report.add({"  no picture (empty directory) on 1920x1080",
                    mebibytes(*gif.withoutPictures.peakKiB), "-", "", Verdict::Info});
}

// The 1, 5 and 15 minute load averages: other work on the machine shows in the frame times.
std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

std::string cpuModel() {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        // The file repeats the model for each processor, so the first match is enough. The value
        // begins two characters after the colon, behind the blank. Systems whose cpuinfo has no
        // such line get the fallback text below.
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    }
    return "unknown processor";
}

std::string today() {
    char text[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", std::localtime(&now));
    return text;
}

int usage() {
    std::cerr << "usage: lumivue_bench [--quick] [--lumivue PATH] [--work DIR]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The program's second role: it prints the refresh rate Qt sees on the current display and
    // ends. main hands its own path to qtRefreshRate for this. It has to come before the option
    // loop, which would answer this argument with the usage text, and before the runs directory is
    // emptied.
    if (argc > 1 && std::string(argv[1]) == "--refresh-rate") {
        QGuiApplication app(argc, argv);
        std::printf("refresh %.3f\n", app.primaryScreen()->refreshRate());
        return 0;
    }
    bool quick = false;
    Tools tools{LUMIVUE_BINARY, std::filesystem::temp_directory_path().string() + "/lumivue-bench"};
    // An option that takes a value matches only when another argument follows, so a trailing
    // --work falls through to the usage text and exit code 2. Parsing ends before any file is
    // touched.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--quick")
            quick = true;
        else if (argument == "--lumivue" && i + 1 < argc)
            tools.lumivue = argv[++i];
        else if (argument == "--work" && i + 1 < argc)
            tools.work = argv[++i];
        else
            return usage();
    }
    const Plan plan = planFor(quick);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    // Only runs is emptied, so logs and traces belong to this run alone. The pictures beside it
    // stay, because they are costly to make and are reused when their file exists.
    std::filesystem::remove_all(tools.work + "/runs");
    std::filesystem::create_directories(tools.work + "/runs");
    const double began = monotonicSeconds();
    const std::string loadBefore = loadAverage();

    try {
        std::vector<ScreenResults> screens;
        for (const Screen& screen : plan.screens) {
            ScreenResults results{screen, {}, {}, {}, {}, {}};
            progress("picture " + screen.name());
            results.picture = screenSizedBmp(tools.work + "/pictures", screen.width, screen.height);
            // Each screen size has its own X server, which lives for one pass of the loop. The
            // picture is made before it, so that the conversion does not run while anything is
            // being measured.
            XServer x(screen.width, screen.height,
                      tools.work + "/runs/xvfb-" + screen.name() + ".log");
            results.rate = qtRefreshRate(self, tools, x);
            progress("Xvfb " + x.display() + " " + screen.name() + ", Qt reports " +
                     (results.rate ? fixed(*results.rate, 3) + " Hz" : "no refresh rate"));
            measureStarts(results, plan, tools, x);
            measureShow(results, plan, tools, x);
            screens.push_back(std::move(results));
        }
        GifResults gif;
        progress("picture GIF 4000x3000");
        gif.picture = largeGif(tools.work + "/pictures");
        {
            // The block ends the life of this server before the report is put together.
            XServer x(1920, 1080, tools.work + "/runs/xvfb-gif.log");
            measureGif(gif, plan, tools, x);
        }

        // The report is built after the last measurement, so its own work cannot disturb one. An
        // exception from any run skips it entirely: the message goes to the error stream and the
        // exit code is 1.
        Report report;
        for (const ScreenResults& results : screens)
            reportSteps(report, results);
        reportProcessor(report, screens);
        for (const ScreenResults& results : screens)
            reportStarts(report, results);
        reportGif(report, gif);
        reportMemory(report, screens, gif);

        std::cout << "Lumivue slide show benchmark (" << (quick ? "quick" : "full") << " run, "
                  << today() << ")\n"
                  << "Machine: " << std::thread::hardware_concurrency() << " processors ("
                  << cpuModel() << "); X server: Xvfb, depth 24\n"
                  << "Load average (1, 5, 15 min): " << loadBefore << " before, " << loadAverage()
                  << " after\n";
        for (const ScreenResults& results : screens)
            std::cout << "Refresh rate reported by Qt on Xvfb " << results.screen.name() << ": "
                      << (results.rate ? fixed(*results.rate, 3) + " Hz" : "none") << "\n";
        std::cout << "Settings: SlideSpeed " << plan.show.slideSpeed << ", BmpSeconds "
                  << plan.show.bmpSeconds << " (1 for the GIF); feh -F -D 5 on the same file\n"
                  << "Pictures: " << tools.work << "/pictures; runs and traces: " << tools.work
                  << "/runs\n\n";
        report.print();
        // Missed goals are counted here but do not change the exit code, which stays 0 for every
        // run that reaches its end.
        std::cout << "\nGoals: " << report.count(Verdict::Met) << " met, "
                  << report.count(Verdict::Missed) << " missed, " << report.count(Verdict::NoData)
                  << " without data; measured in " << fixed((monotonicSeconds() - began) / 60, 1)
                  << " minutes.\n";
    } catch (const std::exception& error) {
        std::cerr << "lumivue_bench: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
