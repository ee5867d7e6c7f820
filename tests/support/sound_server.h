#pragma once
// A private PulseAudio server with one null sink ("nullsink"), started for the life of the
// object. This process and the programs it starts reach it through PULSE_SERVER, which is set
// while the object lives; Qt Multimedia must not have been used in the process before.
#include "support/sandbox.h"
#include "support/scoped_environment.h"

#include <QProcessEnvironment>
#include <memory>

namespace lumivue::test {

class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool running() const { return running_; }
    // Records the null sink's output for `seconds` (once parec, which is slow to start, delivers),
    // running this process's events meanwhile, and returns sox's statistics of the recording,
    // e.g. "Maximum amplitude" and "RMS amplitude"; empty when recording failed.
    QHash<QString, double> recordStatistics(double seconds) const;

private:
    QProcessEnvironment environment() const;
    Sandbox directory_;
    std::unique_ptr<ScopedEnvironmentVariable> server_;
    bool running_ = false;
};

} // namespace lumivue::test
