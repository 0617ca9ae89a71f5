// The session's frame costs: percentiles out of a histogram of whole microseconds for headless
// frames and coarser buckets for a window's, the longest frame kept apart from it.

#include "app/FrameCosts.h"

#include <gtest/gtest.h>

namespace {

TEST(AutopilotFrameCosts, PercentilesComeOutOfTheHistogram) {
    app::FrameCosts costs;
    EXPECT_EQ(costs.PercentileMicroseconds(0.5), 0);
    for (int i = 1; i <= 100; ++i) costs.Add(static_cast<double>(i) - 0.5);  // 0.5, 1.5, ... 99.5 us
    EXPECT_EQ(costs.Count(), 100u);
    EXPECT_DOUBLE_EQ(costs.MeanMicroseconds(), 50.0);
    EXPECT_EQ(costs.PercentileMicroseconds(0.5), 50);
    EXPECT_EQ(costs.PercentileMicroseconds(0.99), 99);
    EXPECT_EQ(costs.PercentileMicroseconds(1.0), 100);
    EXPECT_DOUBLE_EQ(costs.MaxMicroseconds(), 99.5);
}

TEST(AutopilotFrameCosts, AWindowsFramesAreCountedInBucketsOfAFewMicroseconds) {
    app::FrameCosts costs;
    for (int i = 0; i < 90; ++i) costs.Add(8000 + i);  // drawn frames, 8.0 to 8.09 ms
    for (int i = 0; i < 10; ++i) costs.Add(16700);      // frames that missed the display
    const double p50 = costs.PercentileMicroseconds(0.5);
    EXPECT_GE(p50, 8045);
    EXPECT_LE(p50, 8045 + app::FrameCosts::kCoarseWidth);
    const double p99 = costs.PercentileMicroseconds(0.99);
    EXPECT_GE(p99, 16700);
    EXPECT_LE(p99, 16700 + app::FrameCosts::kCoarseWidth);
}

TEST(AutopilotFrameCosts, AFrameLongerThanTheHistogramCountsAtItsLength) {
    app::FrameCosts costs;
    costs.Add(10);
    costs.Add(500000);  // a scene built in one frame
    EXPECT_EQ(costs.PercentileMicroseconds(0.5), 11);
    EXPECT_DOUBLE_EQ(costs.PercentileMicroseconds(1.0), 500000);
    EXPECT_DOUBLE_EQ(costs.MaxMicroseconds(), 500000);
}

}  // namespace
