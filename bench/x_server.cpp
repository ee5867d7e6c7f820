#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace lumivue::bench {

XServer::XServer(int width, int height, const std::string& logPath)
    : width_(width), height_(height) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -br: a black root, so that the first non-black pixel is the program's; -displayfd picks
    // a free display and says which once the server accepts connections.
    server_ = Child::start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp",
                            "-br", "-nocursor", "-noreset"},
                           environmentWith({}), logPath, ends[1]);
    close(ends[1]);
    std::string number;
    pollfd wait{ends[0], POLLIN, 0};
    const double deadline = monotonicSeconds() + 20;
    while (number.find('\n') == std::string::npos && monotonicSeconds() < deadline) {
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, size_t(got));
    }
    close(ends[0]);
    if (number.find('\n') == std::string::npos)
        throw std::runtime_error("Xvfb did not start (see " + logPath + ")");
    display_ = ":" + number.substr(0, number.find('\n'));
}

} // namespace lumivue::bench
