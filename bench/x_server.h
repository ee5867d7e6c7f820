#pragma once
// A private Xvfb for one screen size, with a black root window.
#include "process.h"

#include <string>

namespace lumivue::bench {

class XServer {
public:
    // Starts Xvfb with one screen of width × height at 24 bits; throws std::runtime_error when it
    // does not come up.
    XServer(int width, int height, const std::string& logPath);
    const std::string& display() const { return display_; }
    int width() const { return width_; }
    int height() const { return height_; }
    pid_t pid() const { return server_.pid(); }

private:
    int width_;
    int height_;
    Child server_;
    std::string display_;
};

} // namespace lumivue::bench
