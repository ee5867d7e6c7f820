#pragma once
// The real trace: one line "<monotonic seconds> <event>" per mark, appended to a file.
#include "platform/trace.h"

#include <QByteArray>

namespace lumivue {

class FileTrace : public Trace {
public:
    // An empty `path` (the variable LUMIVUE_TRACE unset) makes every mark a no-op. A file that
    // cannot be created does the same: tracing must never change how the program runs.
    explicit FileTrace(const QByteArray& path);
    ~FileTrace() override;
    FileTrace(const FileTrace&) = delete;
    FileTrace& operator=(const FileTrace&) = delete;

    void mark(const char* event) override;
    bool enabled() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace lumivue
