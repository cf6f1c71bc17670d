/*
 * Counts the work done and turns a requested Cancel into an exception on the reading thread.
 */
#include "import/ImportProgress.h"

#include <algorithm>

namespace veldrin {

void ImportProgress::Advance(std::int64_t units) {
    done_ += units;
    ThrowIfCancelled();
}

void ImportProgress::ThrowIfCancelled() const {
    if (cancelled_) throw ImportCancelled();
}

int ImportProgress::PerMille() const {
    // Read once, so the test for zero and the division see the same total.
    const std::int64_t total = total_;
    if (total <= 0) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(done_ * 1000 / total, 0, 1000));
}

}  // namespace veldrin
