#pragma once
// Order statistics of a set of measurements.
#include <cstddef>
#include <vector>

namespace lumivue::bench {

struct Summary {
    size_t count = 0;
    double median = 0;
    double p95 = 0; // nearest rank: the smallest value that at least 95 % of them do not exceed
    double max = 0;
    double min = 0;
};

Summary summarize(std::vector<double> values);

} // namespace lumivue::bench
