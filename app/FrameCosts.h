#pragma once
// The wall time of every frame of a session, kept as a histogram so that percentiles come out of
// any length of session in fixed memory: whole microseconds up to kFineLimit (a headless frame),
// then kCoarseWidth-microsecond buckets up to kCoarseLimit (a frame drawn in a window, or one
// that builds a scene), with the longest frame kept apart. Headless, a frame's wall time is its
// cost; in a window it includes the wait for the display. Nothing allocates.

#include <array>
#include <cstdint>

namespace app {

class FrameCosts {
public:
    static constexpr int kFineLimit = 4096;
    static constexpr int kCoarseWidth = 64;
    static constexpr int kCoarseLimit = 131072;
    // Fine buckets, coarse buckets, and one for the frames longer still.
    static constexpr int kBuckets = kFineLimit + (kCoarseLimit - kFineLimit) / kCoarseWidth + 1;

    void Add(double microseconds);

    uint64_t Count() const { return _count; }
    double MeanMicroseconds() const { return _count ? _total / static_cast<double>(_count) : 0; }
    double MaxMicroseconds() const { return _max; }
    // The smallest bucket bound that `share` (0..1) of the frames take at most: a whole
    // microsecond for the fine buckets, the longest frame for the last one.
    double PercentileMicroseconds(double share) const;

private:
    static int BucketOf(double microseconds);
    // The upper bound of a bucket, microseconds.
    static double BoundOf(int bucket);

    std::array<uint64_t, kBuckets> _buckets{};
    uint64_t _count = 0;
    double _total = 0;
    double _max = 0;
};

}  // namespace app
