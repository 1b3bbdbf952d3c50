#pragma once

// The median of a benchmark's timed rounds (the mean of the middle two for an
// even count, 0 for none): the figure the program-level benchmarks report
// beside their slowest round.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace BenchSupport {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace BenchSupport
