#pragma once
// Reads the program's trace file ("<monotonic seconds> <event>" lines) while it is written.
#include <string>
#include <vector>

namespace lumivue::bench {

struct TraceEvent {
    double at = 0;
    std::string name;
};

class TraceFollower {
public:
    explicit TraceFollower(std::string path) : path_(std::move(path)) {}
    // The complete lines added since the last call; a line still being written waits.
    std::vector<TraceEvent> newEvents();

private:
    std::string path_;
    long offset_ = 0;
    std::string partial_;
};

// Every event of a finished trace file.
std::vector<TraceEvent> readTrace(const std::string& path);

} // namespace lumivue::bench
