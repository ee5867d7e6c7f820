/*
 * Turns a growing trace file into events, carrying the read offset and an unfinished last line
 * over to the next call.
 */
#include "trace_follower.h"

#include <cstdio>
#include <cstdlib>

namespace lumivue::bench {

std::vector<TraceEvent> TraceFollower::newEvents() {
    std::vector<TraceEvent> events;
    FILE* file = std::fopen(path_.c_str(), "r");
    // The program may not have created it yet.
    if (!file)
        return events;
    std::fseek(file, offset_, SEEK_SET);
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        partial_.append(buffer, got);
        offset_ += long(got);
    }
    std::fclose(file);
    size_t start = 0;
    for (size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = partial_.substr(start, end - start);
        // Only the first blank splits: "12.5 cycle begin" gives 12.5 and "cycle begin".
        const size_t blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        events.push_back({std::strtod(line.c_str(), nullptr), line.substr(blank + 1)});
    }
    // Text after the last newline stays until its line is complete.
    partial_.erase(0, start);
    return events;
}

std::vector<TraceEvent> readTrace(const std::string& path) {
    return TraceFollower(path).newEvents();
}

} // namespace lumivue::bench
