/*
 * Counts frame times into fixed buckets and reads percentiles back by adding up the counts from
 * the shortest times on, so a percentile is a bucket's upper bound, or the longest frame for the
 * last bucket.
 */
#include "app/FrameCosts.h"

#include <algorithm>
#include <cmath>

namespace app {

int FrameCosts::BucketOf(double us) {
    if (us < kFineLimit) return static_cast<int>(us);
    // 4200 us: 4096 + 104 / 64 gives bucket 4097, whose upper bound is 4224.
    if (us < kCoarseLimit) return kFineLimit + static_cast<int>((us - kFineLimit) / kCoarseWidth);
    return kBuckets - 1;
}

double FrameCosts::BoundOf(int bucket) {
    if (bucket < kFineLimit) return bucket + 1;
    return kFineLimit + static_cast<double>(bucket - kFineLimit + 1) * kCoarseWidth;
}

void FrameCosts::Add(double microseconds) {
    const double us = std::max(0.0, microseconds);
    ++_buckets[static_cast<size_t>(BucketOf(us))];
    ++_count;
    _total += us;
    _max = std::max(_max, us);
}

double FrameCosts::PercentileMicroseconds(double share) const {
    if (_count == 0) return 0;
    // At least one frame, or a share of 0 would stop at bucket 0 even when that is empty.
    const auto wanted = std::max<uint64_t>(
        1, static_cast<uint64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(_count))));
    uint64_t seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += _buckets[static_cast<size_t>(i)];
        if (seen >= wanted) return i + 1 < kBuckets ? BoundOf(i) : _max;
    }
    return _max;
}

}  // namespace app
