#pragma once
// The wall time of every frame of a session, kept as a histogram of whole microseconds (with the
// longest frame kept apart), so that percentiles come out of any length of session in fixed
// memory. Headless, a frame's wall time is its cost; in a window it includes the wait for the
// display. Nothing allocates.

#include <array>
#include <cstdint>

namespace app {

class FrameCosts {
public:
    // Frames up to this many microseconds are counted exactly; longer ones in the last bucket.
    static constexpr int kBuckets = 4096;

    void Add(double microseconds);

    uint64_t Count() const { return count_; }
    double MeanMicroseconds() const { return count_ ? total_ / static_cast<double>(count_) : 0; }
    double MaxMicroseconds() const { return max_; }
    // The smallest whole microsecond that `share` (0..1) of the frames take at most.
    double PercentileMicroseconds(double share) const;

private:
    std::array<uint64_t, kBuckets> buckets_{};
    uint64_t count_ = 0;
    double total_ = 0;
    double max_ = 0;
};

}  // namespace app
