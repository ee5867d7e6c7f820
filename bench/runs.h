#pragma once
// One start of Lumivue or feh under the benchmark's X server, and what is measured in it.
#include "picture_watch.h"
#include "pictures.h"
#include "process.h"
#include "x_server.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumivue::bench {

// The motions of the show by the names the program's trace gives them, in the order of the
// report; the hidden reveal pass of entry 3 is not a motion on screen and is kept apart.
struct Motion {
    const char* traceName;
    const char* label;
};
extern const std::vector<Motion> Motions;
inline constexpr const char* HiddenReveal = "entry 3 hidden reveal";
inline constexpr const char* Rest = "rest";

struct ShowSettings {
    std::string pictureDirectory; // ends with "/"
    int bmpSeconds = 10;
    int slideSpeed = 10;
};

struct Tools {
    std::string lumivue; // the program under test
    std::string work;    // run directories go below
};

// Lumivue started with a private configuration, TEMP, runtime directory and trace file.
class LumivueRun {
public:
    LumivueRun(const Tools& tools, const XServer& x, const ShowSettings& settings,
               const std::string& label);
    Child& child() { return child_; }
    double startedAt() const { return startedAt_; }
    const std::string& tracePath() const { return tracePath_; }
    // Ends it the way a user does, with a key; falls back to SIGTERM. Returns how it ended.
    std::string end();

private:
    std::string display_;
    std::string tracePath_;
    double startedAt_ = 0;
    Child child_;
};

// feh full screen on one picture, as a user would run it instead.
class FehRun {
public:
    FehRun(const Tools& tools, const XServer& x, const Picture& picture, const std::string& label);
    Child& child() { return child_; }
    double startedAt() const { return startedAt_; }

private:
    double startedAt_ = 0;
    Child child_;
};

struct StartupSample {
    double toPixel = 0; // start to the first picture pixel on screen, seconds
    int entryStyle = 0; // Lumivue: the first entry's style (0 unknown)
    // Lumivue, from its trace: start to the first cycle, to the picture in `Picture1`, and to
    // the beginning of the entry motion (after its set-up).
    std::optional<double> toCycle;
    std::optional<double> toLoaded;
    std::optional<double> toEntry;
    std::optional<long> peakKiB;    // feh: VmHWM a second after the picture appeared
    std::optional<double> restLoad; // feh: processor share over the rest window, 0..1
    double restWindow = 0;          // seconds of that window
};

// Starts Lumivue once and measures the time to its first picture pixel. Nothing when no picture
// appeared within `timeout` seconds.
std::optional<StartupSample> lumivueStartup(const Tools& tools, const XServer& x,
                                            PictureWatch& watch, const ShowSettings& settings,
                                            const std::string& label, double timeout);
// The same for feh; with `restSeconds` > 0 it also measures feh's processor use while it shows
// the picture for that long.
std::optional<StartupSample> fehStartup(const Tools& tools, const XServer& x, PictureWatch& watch,
                                        const Picture& picture, const std::string& label,
                                        double timeout, double restSeconds = 0);

// Processor time and wall time of one phase, sampled from /proc at its trace marks.
struct Load {
    double processor = 0;
    double wall = 0;
};

struct ShowFigures {
    // Per phase, the step intervals (seconds) of each whole run of that phase.
    std::map<std::string, std::vector<std::vector<double>>> stepIntervals;
    std::map<std::string, int> completed;                 // phases run to their end
    std::map<std::string, std::vector<Load>> loads;       // per phase
    std::map<std::string, std::vector<Load>> serverLoads; // the X server's, per phase
    std::vector<double> cycleToLoaded;                    // cycle begin to `Picture1` loaded
    int cycles = 0;
    std::optional<long> peakKiB;
    double wallSeconds = 0;
    bool timeLimitReached = false;
    std::string ending;
};

// Runs one show until `enough` says so or `timeLimit` seconds have passed, following its trace.
ShowFigures runShow(const Tools& tools, const XServer& x, const ShowSettings& settings,
                    const std::string& label, double timeLimit,
                    const std::function<bool(const ShowFigures&)>& enough);

// The screen refresh rate Qt reports on `x`, from a child that asks it.
std::optional<double> qtRefreshRate(const std::string& self, const Tools& tools, const XServer& x);

} // namespace lumivue::bench
