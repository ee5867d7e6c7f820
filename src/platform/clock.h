#pragma once
// The time of day.

namespace lumivue {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since local midnight, with fractions.
    virtual double secondsSinceMidnight() = 0;
};

} // namespace lumivue
