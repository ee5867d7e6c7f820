#pragma once
// A uniform pseudo-random generator.

namespace lumivue {

class Random {
public:
    virtual ~Random() = default;
    // Seeds the generator from the time of day.
    virtual void randomize() = 0;
    // The next value, uniform in [0, 1).
    virtual double next() = 0;
};

} // namespace lumivue
