// The value below which the given share of timings lies (0.5: the median), for counters beside a
// benchmark's mean.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace veldrin {

inline double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace veldrin
