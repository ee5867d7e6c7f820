/*
 * Sorts its own copy of the measurements and reads the order statistics off by position; an empty
 * set leaves them at zero.
 */
#include "statistics.h"

#include <algorithm>
#include <cmath>

namespace lumivue::bench {

Summary summarize(std::vector<double> values) {
    Summary summary;
    summary.count = values.size();
    if (values.empty())
        return summary;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    summary.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    // For 10 values the rank is 10, the largest.
    const size_t rank = size_t(std::ceil(0.95 * double(n)));
    summary.p95 = values[std::max<size_t>(rank, 1) - 1];
    summary.max = values.back();
    summary.min = values.front();
    return summary;
}

} // namespace lumivue::bench
