#pragma once

// The benchmark's summaries of a sample: its median and its quartiles.

#include <algorithm>
#include <cstddef>
#include <vector>

// The q-th quantile of `values` (0 <= q <= 1, at least one value), interpolated between the two
// nearest ranks.
inline double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    if (below + 1 >= values.size())
        return values.back();
    return values[below] + (at - double(below)) * (values[below + 1] - values[below]);
}

inline double median(const std::vector<double> &values)
{
    return quantile(values, 0.5);
}
