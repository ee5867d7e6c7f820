/*
 * Starts Lumivue or feh in a directory of its own, then measures it from outside through screen
 * pixels, the trace file and /proc. The startup functions wait for a clear screen, launch, wait
 * for the first picture pixel and take times relative to startedAt(). runShow() instead polls a
 * running show and passes each new trace event, together with a processor sample, to ShowFollower,
 * which fills the ShowFigures. Times from the trace and from this process can be subtracted
 * because both are on the monotonic clock. Figures read from /proc have to be taken before the
 * program is ended.
 */
#include "runs.h"

#include "proc_stat.h"
#include "trace_follower.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sys/stat.h>

namespace lumivue::bench {

// ShowFollower files its figures under the trace's phase name, such as "entry 1 rise", so the
// first string of each pair must match the trace exactly to find them.
const std::vector<Motion> Motions{
    {"entry 1 rise", "entry 1, rising"},   {"entry 2 slide", "entry 2, sliding in"},
    {"entry 3 reveal", "entry 3, reveal"}, {"exit 1 slide", "exit 1, sliding right"},
    {"exit 2 drop", "exit 2, dropping"},   {"exit 3 wipe", "exit 3, wipe"},
};

namespace {

// A fresh directory below the work directory for each start, kept for a look afterwards.
std::string runDirectory(const Tools& tools, const std::string& label) {
    // The counter keeps starts with equal labels apart: a first start labelled "BMP 1920x1080"
    // gets "1-BMP-1920x1080".
    static int number = 0;
    std::string name = std::to_string(++number) + "-" + label;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            c = '-';
    }
    const std::string directory = tools.work + "/runs/" + name;
    // Numbering begins at 1 again in each benchmark process, so an earlier session may have left
    // the same name. Its files must go, since child output is appended and an old trace would be
    // read as new.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return directory;
}

std::vector<std::string> environmentFor(const XServer& x,
                                        std::map<std::string, std::string> overrides) {
    // These three replace whatever the caller passed. With the platform and Wayland variables
    // removed, a Qt program does not get steered to the desktop session instead of the X server
    // given here.
    overrides["DISPLAY"] = x.display();
    overrides["QT_QPA_PLATFORM"] = "";
    overrides["WAYLAND_DISPLAY"] = "";
    return environmentWith(overrides);
}

} // namespace

LumivueRun::LumivueRun(const Tools& tools, const XServer& x, const ShowSettings& settings,
                       const std::string& label)
    : display_(x.display()) {
    const std::string directory = runDirectory(tools, label);
    for (const char* sub : {"/config/lumivue", "/temp", "/runtime"})
        std::filesystem::create_directories(directory + sub);
    // The XDG rules ask for a runtime directory that only its owner can enter.
    chmod((directory + "/runtime").c_str(), 0700);
    // The stream is a temporary that closes at the end of this statement, so the settings are on
    // disk before the program starts.
    std::ofstream(directory + "/config/lumivue/CONTROL.INI")
        << "[Screen Saver.Lumivue]\n"
        << "BitMapsDir=" << settings.pictureDirectory << "\n"
        << "BmpSeconds=" << settings.bmpSeconds << "\n"
        << "SlideSpeed= " << settings.slideSpeed << "\n"
        << "RandomFlag= 0\nSoundFlag= 0\nQuillbox= 0\n";
    tracePath_ = directory + "/trace.txt";
    const auto environment = environmentFor(x, {{"XDG_CONFIG_HOME", directory + "/config"},
                                                {"TEMP", directory + "/temp"},
                                                {"TMPDIR", ""},
                                                {"XDG_RUNTIME_DIR", directory + "/runtime"},
                                                {"LUMIVUE_TRACE", tracePath_}});
    // Taken before the spawn, so that the cost of starting the process counts as startup time.
    startedAt_ = monotonicSeconds();
    child_ = Child::start({tools.lumivue, "/s"}, environment, directory + "/output.txt");
}

std::string LumivueRun::end() {
    // A key press may come too early to be noticed, so up to three are sent, each followed by a
    // wait of up to 5 seconds. The loop stops early if the program is already gone.
    for (int attempt = 0; attempt < 3 && child_.running(); ++attempt) {
        runToEnd({"xdotool", "key", "space"}, environmentWith({{"DISPLAY", display_}}), 10);
        if (auto status = child_.waitFor(5))
            return "ended by a key (" + describeStatus(status) + ")";
    }
    if (auto status = child_.waitFor(0))
        return "had ended by itself (" + describeStatus(status) + ")";
    return "did not end on a key; stopped (" + describeStatus(child_.stop()) + ")";
}

FehRun::FehRun(const Tools& tools, const XServer& x, const Picture& picture,
               const std::string& label) {
    const std::string directory = runDirectory(tools, label);
    // No user configuration of feh's own.
    const auto environment =
        environmentFor(x, {{"HOME", directory}, {"XDG_CONFIG_HOME", directory + "/config"}});
    startedAt_ = monotonicSeconds();
    child_ = Child::start({"feh", "-F", "-D", "5", picture.file}, environment,
                          directory + "/output.txt");
}

namespace {

int firstEntryStyle(const std::vector<TraceEvent>& events) {
    for (const TraceEvent& event : events) {
        if (event.name.rfind("entry ", 0) == 0 && event.name.size() > 6 &&
            event.name.ends_with(" begin"))
            return event.name[6] - '0';
    }
    return 0;
}

// The time of the first event called `name`, after the first one called `after` if given.
std::optional<double> firstTimeOf(const std::vector<TraceEvent>& events, const std::string& name,
                                  const std::string& after = "") {
    bool looking = after.empty();
    for (const TraceEvent& event : events) {
        if (looking && event.name == name)
            return event.at;
        looking = looking || event.name == after;
    }
    return std::nullopt;
}

// Unlike firstEntryStyle(), this passes over the hidden reveal, so for entry 3 the time found is
// that of the motion on screen.
std::string firstEntryBegin(const std::vector<TraceEvent>& events) {
    for (const TraceEvent& event : events) {
        if (event.name.rfind("entry ", 0) == 0 && event.name.ends_with(" begin") &&
            event.name != std::string(HiddenReveal) + " begin")
            return event.name;
    }
    return "";
}

} // namespace

std::optional<StartupSample> lumivueStartup(const Tools& tools, const XServer& x,
                                            PictureWatch& watch, const ShowSettings& settings,
                                            const std::string& label, double timeout) {
    // A picture left from the run before would otherwise be taken for the first pixel of this one.
    watch.waitForClear(monotonicSeconds() + 10);
    LumivueRun run(tools, x, settings, label);
    const auto seen = watch.waitForPicture(run.startedAt() + timeout, run.child());
    const std::string ending = run.end();
    // Read once the program has ended: the pixel can be on screen before the frame's mark.
    const std::vector<TraceEvent> events = readTrace(run.tracePath());
    if (!seen) {
        std::cerr << "[bench] " << label << ": no picture seen ("
                  << (monotonicSeconds() - run.startedAt() < timeout ? "the program ended first"
                                                                     : "timed out")
                  << "); " << ending << "\n";
        return std::nullopt;
    }
    StartupSample sample;
    sample.toPixel = *seen - run.startedAt();
    sample.entryStyle = firstEntryStyle(events);
    // Trace times are absolute: a mark at 105.25 with a start at 105.00 gives 0.25. A mark that
    // did not occur stays empty instead of becoming zero.
    const auto since = [&](std::optional<double> at) -> std::optional<double> {
        if (!at)
            return std::nullopt;
        return *at - run.startedAt();
    };
    sample.toCycle = since(firstTimeOf(events, "cycle begin"));
    sample.toLoaded = since(firstTimeOf(events, "picture loaded"));
    const std::string entry = firstEntryBegin(events);
    if (!entry.empty())
        sample.toEntry = since(firstTimeOf(events, entry));
    return sample;
}

std::optional<StartupSample> fehStartup(const Tools& tools, const XServer& x, PictureWatch& watch,
                                        const Picture& picture, const std::string& label,
                                        double timeout, double restSeconds) {
    watch.waitForClear(monotonicSeconds() + 10);
    FehRun run(tools, x, picture, label);
    const auto seen = watch.waitForPicture(run.startedAt() + timeout, run.child());
    if (!seen) {
        std::cerr << "[bench] " << label << ": feh showed no picture ("
                  << describeStatus(run.child().waitFor(0)) << ")\n";
        return std::nullopt;
    }
    StartupSample sample;
    sample.toPixel = *seen - run.startedAt();
    // Lets the work of starting up settle, so that it weighs less on the rest load and peak memory
    // covers the first second of display.
    sleepSeconds(1);
    const pid_t pid = run.child().pid();
    if (restSeconds > 0) {
        const auto before = processorSeconds(pid);
        const double from = monotonicSeconds();
        sleepSeconds(restSeconds);
        const auto after = processorSeconds(pid);
        // The window is measured, not taken from restSeconds, because a sleep can last longer than
        // asked. With 0.05 s of processor time over 10 s the load is 0.005.
        sample.restWindow = monotonicSeconds() - from;
        if (before && after)
            sample.restLoad = (*after - *before) / sample.restWindow;
    }
    // Has to come before stop(), because the memory figures in /proc vanish with the process.
    sample.peakKiB = peakResidentKiB(pid);
    run.child().stop();
    return sample;
}

namespace {

// Processor time of the program and of the X server at one poll.
struct Sample {
    double at = 0;
    std::optional<double> program;
    std::optional<double> server;
};

void addLoad(std::vector<Load>& loads, std::optional<double> from, std::optional<double> to,
             double wall) {
    // A missing reading or an empty span adds no entry. A phase whose begin and end marks arrive
    // in one poll has a wall time of 0, so it counts as completed but gets no load.
    if (from && to && wall > 0)
        loads.push_back({*to - *from, wall});
}

// Follows the trace of a running show: phases ("<name> begin" ... "<name> end"), the frames
// inside them, cycles and loads, with the processor times sampled at each poll.
class ShowFollower {
public:
    explicit ShowFollower(ShowFigures& figures) : figures_(figures) {}

    // The order of the tests matters: "cycle begin" also ends with " begin" and would open a phase
    // called "cycle" if the general case came first.
    void take(const TraceEvent& event, const Sample& sample) {
        const std::string& name = event.name;
        if (name == "frame") {
            // A step needs an earlier frame in the same phase, so the first frame only sets the
            // starting point: frames at 1.00, 1.02 and 1.04 give two steps of 0.02.
            if (!phase_.empty() && lastFrame_ > 0)
                steps_.push_back(event.at - lastFrame_);
            lastFrame_ = event.at;
        } else if (name == "cycle begin") {
            cycleBegin_ = event.at;
            ++figures_.cycles;
        } else if (name == "picture loaded") {
            if (cycleBegin_ > 0)
                figures_.cycleToLoaded.push_back(event.at - cycleBegin_);
        } else if (name.ends_with(" begin")) {
            // Drops the 6 characters of " begin", leaving the name under which the figures are
            // kept. A phase still open at this point is replaced and its steps are discarded.
            phase_ = name.substr(0, name.size() - 6);
            lastFrame_ = 0;
            steps_.clear();
            phaseStart_ = sample;
        } else if (name.ends_with(" end") && name.substr(0, name.size() - 4) == phase_) {
            // Only whole motions count: one cut off by the end of the run is left out.
            ++figures_.completed[phase_];
            figures_.stepIntervals[phase_].push_back(steps_);
            // Both ends are poll times rather than mark times, to match the moments at which the
            // processor times were read.
            const double wall = sample.at - phaseStart_.at;
            addLoad(figures_.loads[phase_], phaseStart_.program, sample.program, wall);
            addLoad(figures_.serverLoads[phase_], phaseStart_.server, sample.server, wall);
            phase_.clear();
            lastFrame_ = 0;
        }
    }

private:
    ShowFigures& figures_;
    std::string phase_;
    double lastFrame_ = 0;
    std::vector<double> steps_; // of the phase in progress
    double cycleBegin_ = 0;
    Sample phaseStart_;
};

} // namespace

ShowFigures runShow(const Tools& tools, const XServer& x, const ShowSettings& settings,
                    const std::string& label, double timeLimit,
                    const std::function<bool(const ShowFigures&)>& enough) {
    ShowFigures figures;
    LumivueRun run(tools, x, settings, label);
    TraceFollower trace(run.tracePath());
    // The follower writes into figures by reference, so enough() sees the new counts right after
    // each poll.
    ShowFollower follower(figures);
    const double deadline = run.startedAt() + timeLimit;
    while (run.child().running()) {
        // The processor time is read right before the new marks, so that a phase's share is
        // measured over the same polls that saw its marks.
        const Sample sample{monotonicSeconds(), processorSeconds(run.child().pid()),
                            processorSeconds(x.pid())};
        for (const TraceEvent& event : trace.newEvents())
            follower.take(event, sample);
        // Checked before the time limit, so a show that gets enough in its last poll is not marked
        // as cut off.
        if (enough(figures))
            break;
        if (sample.at >= deadline) {
            figures.timeLimitReached = true;
            break;
        }
        sleepSeconds(0.01);
    }
    // Read while the process may still exist; after run.end() there would be nothing left in
    // /proc. If the show ended by itself, the value stays empty.
    figures.peakKiB = peakResidentKiB(run.child().pid());
    figures.wallSeconds = monotonicSeconds() - run.startedAt();
    figures.ending = run.end();
    return figures;
}

std::optional<double> qtRefreshRate(const std::string& self, const Tools& tools, const XServer& x) {
    const std::string output = runDirectory(tools, "refresh-rate") + "/rate.txt";
    // The benchmark starts its own executable again, so that Qt connects to x in a separate
    // process. A timeout or failed start returns -1 and is caught here as well.
    if (runToEnd({self, "--refresh-rate"}, environmentFor(x, {}), 30, output) != 0)
        return std::nullopt;
    std::ifstream file(output);
    std::string line;
    // Error output shares this file, so other messages may surround the wanted line; "refresh 60"
    // gives 60.
    while (std::getline(file, line)) {
        if (line.rfind("refresh ", 0) == 0)
            return std::stod(line.substr(8));
    }
    return std::nullopt;
}

} // namespace lumivue::bench
