#pragma once
// The pointer display count: the pointer is visible while the count is 0 or more.

namespace lumivue {

class Pointer {
public:
    virtual ~Pointer() = default;
    // Adds one (show) or subtracts one (hide) and returns the new count.
    virtual int showCursor(bool show) = 0;
};

} // namespace lumivue
