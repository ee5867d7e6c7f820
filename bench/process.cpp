/*
 * Starts child processes with posix_spawnp, polls them with waitpid and ends them by signal.
 * Child::start() hands back a Child that owns the pid; waitFor() reaps the process and keeps its
 * wait status, which running(), stop() and runToEnd() build on. Once status_ is set the pid has
 * been given back to the kernel, so the methods check it before they wait or signal. Deadlines and
 * sleeps use seconds as double, on the monotonic clock.
 */
#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace lumivue::bench {

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void sleepSeconds(double seconds) {
    if (seconds <= 0)
        return;
    timespec span{};
    span.tv_sec = time_t(seconds);
    // The fraction becomes nanoseconds: 0.005 gives 0 s and 5000000 ns.
    span.tv_nsec = long((seconds - double(span.tv_sec)) * 1e9);
    // nanosleep writes the time left back into span, so a signal only interrupts the sleep and
    // does not shorten it.
    while (nanosleep(&span, &span) != 0 && errno == EINTR) {
    }
}

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // Overridden names are skipped here and added once below, so the child sees no duplicate
        // entry.
        if (!overrides.contains(name))
            result.push_back(text);
    }
    for (const auto& [name, value] : overrides) {
        if (!value.empty())
            result.push_back(name + "=" + value);
    }
    return result;
}

namespace {

// The pointers refer to the strings in texts, which must outlive the result and stay unchanged;
// the closing null ends the list for exec.
std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (const std::string& text : texts)
        result.push_back(const_cast<char*>(text.c_str()));
    result.push_back(nullptr);
    return result;
}

} // namespace

Child Child::start(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment, const std::string& outputPath,
                   int extraFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // File actions run in the order added, so descriptor 1 is already the output file when 2
    // becomes a copy of it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (extraFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    // Its own process group, so that a terminal's signals go to the benchmark alone.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> args = pointersTo(argv);
    std::vector<char*> env = pointersTo(environment);
    pid_t pid = -1;
    // posix_spawnp returns the error number instead of setting errno; pid -1 makes started()
    // false.
    if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data()) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return Child(pid);
}

// The source loses its pid, so its destructor does not end the process that now belongs to this
// object.
Child::Child(Child&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), status_(other.status_) {}

Child& Child::operator=(Child&& other) noexcept {
    if (this != &other) {
        // The process held so far is ended first, otherwise its pid would be lost while it runs.
        stop();
        pid_ = std::exchange(other.pid_, -1);
        status_ = other.status_;
    }
    return *this;
}

Child::~Child() {
    stop();
}

bool Child::running() {
    return started() && !waitFor(0);
}

std::optional<int> Child::waitFor(double seconds) {
    if (status_ || !started())
        return status_;
    const double deadline = monotonicSeconds() + seconds;
    // At least one waitpid happens before the deadline is looked at, so waitFor(0) is a plain
    // poll.
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        // ECHILD means there is no such child left to reap; -1 records that it ended with an
        // unknown status.
        if (done == pid_ || (done < 0 && errno == ECHILD)) {
            status_ = done == pid_ ? status : -1;
            return status_;
        }
        if (monotonicSeconds() >= deadline)
            return std::nullopt;
        sleepSeconds(0.005);
    }
}

std::optional<int> Child::stop() {
    if (!started() || status_)
        return status_;
    kill(pid_, SIGTERM);
    if (auto status = waitFor(3))
        return status;
    kill(pid_, SIGKILL);
    return waitFor(3);
}

int runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             double timeoutSeconds, const std::string& outputPath) {
    Child child = Child::start(argv, environment, outputPath);
    if (!child.started())
        return -1;
    // On a timeout the return below destroys child, whose destructor stops the command.
    const std::optional<int> status = child.waitFor(timeoutSeconds);
    if (!status)
        return -1;
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

std::string describeStatus(std::optional<int> status) {
    if (!status)
        return "still running";
    if (*status < 0)
        return "unknown";
    if (WIFEXITED(*status))
        return "exit " + std::to_string(WEXITSTATUS(*status));
    if (WIFSIGNALED(*status))
        return std::string("signal ") + strsignal(WTERMSIG(*status));
    return "status " + std::to_string(*status);
}

} // namespace lumivue::bench
