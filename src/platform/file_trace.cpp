#include "platform/file_trace.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace lumivue {

FileTrace::FileTrace(const QByteArray& path) {
    if (!path.isEmpty())
        fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
}

FileTrace::~FileTrace() {
    if (fd_ >= 0)
        ::close(fd_);
}

void FileTrace::mark(const char* event) {
    if (fd_ < 0)
        return;
    // The monotonic clock is the one a watching process can read too; one write per line keeps
    // the file readable while the program runs and costs no buffering.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[160];
    const int length = std::snprintf(line, sizeof line, "%lld.%06ld %s\n",
                                     static_cast<long long>(now.tv_sec), now.tv_nsec / 1000, event);
    if (length <= 0)
        return;
    const size_t size = std::min<size_t>(size_t(length), sizeof line - 1);
    line[size - 1] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(fd_, line, size);
}

} // namespace lumivue
