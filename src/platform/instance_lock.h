#pragma once
// Refuses a second running copy of the program per user and display.

namespace lumivue {

class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock for the life of the process. False when another copy holds it.
    virtual bool tryAcquire() = 0;
};

} // namespace lumivue
