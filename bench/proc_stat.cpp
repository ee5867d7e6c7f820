#include "proc_stat.h"

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace lumivue::bench {

std::optional<double> processorSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(file, text))
        return std::nullopt;
    // The command name in parentheses may hold blanks; the fields after it are plain.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // After the name: state (3rd field) ... utime is the 14th field, stime the 15th.
    for (int index = 3; index <= 13 && fields >> field; ++index) {
    }
    long long user = 0;
    long long system = 0;
    if (!(fields >> user >> system))
        return std::nullopt;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

std::optional<long> peakResidentKiB(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return std::nullopt;
}

} // namespace lumivue::bench
