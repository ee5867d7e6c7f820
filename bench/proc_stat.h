#pragma once
// What the kernel tells about another process in /proc.
#include <optional>
#include <sys/types.h>

namespace lumivue::bench {

// Processor time used so far (user + system), in seconds; nothing once the process is gone.
std::optional<double> processorSeconds(pid_t pid);
// Peak resident set size (VmHWM) in KiB.
std::optional<long> peakResidentKiB(pid_t pid);

} // namespace lumivue::bench
