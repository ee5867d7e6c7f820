#pragma once
// Child processes of the benchmark: started with a given environment, watched and ended by pid.
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace lumivue::bench {

// Seconds on the system's monotonic clock, the one the program's trace uses.
double monotonicSeconds();
void sleepSeconds(double seconds);

// The environment of this process with `overrides` set (an empty value removes the variable).
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& overrides);

class Child {
public:
    Child() = default;
    // Starts `argv` with `environment`; its output goes to `outputPath` (both streams).
    // `extraFd`, when not -1, is handed to the child as descriptor 3.
    static Child start(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment,
                       const std::string& outputPath = "/dev/null", int extraFd = -1);
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    ~Child();

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    bool running();
    // Waits up to `seconds` for the child to end; its wait status, or nothing while it runs.
    std::optional<int> waitFor(double seconds);
    // Ends it: SIGTERM, then SIGKILL after a grace time. Returns the wait status.
    std::optional<int> stop();

private:
    explicit Child(pid_t pid) : pid_(pid) {}
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a short command to its end and returns its exit code (-1 when it did not start or end).
int runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             double timeoutSeconds = 60, const std::string& outputPath = "/dev/null");

// Describes a wait status: "exit 0", "signal 15".
std::string describeStatus(std::optional<int> status);

} // namespace lumivue::bench
