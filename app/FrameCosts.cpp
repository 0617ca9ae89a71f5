#include "app/FrameCosts.h"

#include <algorithm>
#include <cmath>

namespace app {

void FrameCosts::Add(double microseconds) {
    const double us = std::max(0.0, microseconds);
    const auto bucket = static_cast<size_t>(std::min(std::floor(us), static_cast<double>(kBuckets - 1)));
    ++buckets_[bucket];
    ++count_;
    total_ += us;
    max_ = std::max(max_, us);
}

double FrameCosts::PercentileMicroseconds(double share) const {
    if (count_ == 0) return 0;
    const auto wanted = static_cast<uint64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(count_)));
    uint64_t seen = 0;
    for (size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        if (seen >= std::max<uint64_t>(wanted, 1)) return i + 1 < buckets_.size() ? static_cast<double>(i + 1) : max_;
    }
    return max_;
}

}  // namespace app
