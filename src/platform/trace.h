#pragma once
// Named moments of the program's run, for measuring it from outside (the benchmark).

namespace lumivue {

class Trace {
public:
    virtual ~Trace() = default;
    // Notes that `event` (a short text without line breaks) happens now. Never fails.
    virtual void mark(const char* event) = 0;
};

// Keeps nothing: the trace of a platform that names none.
class NoTrace final : public Trace {
public:
    void mark(const char*) override {}
};

inline Trace& noTrace() {
    static NoTrace none;
    return none;
}

} // namespace lumivue
