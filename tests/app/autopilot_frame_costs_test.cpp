// The session's frame costs: percentiles out of a histogram of whole microseconds, the longest
// frame kept apart from it.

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

TEST(AutopilotFrameCosts, AFrameLongerThanTheHistogramCountsAtItsLength) {
    app::FrameCosts costs;
    costs.Add(10);
    costs.Add(500000);  // a scene built in one frame
    EXPECT_EQ(costs.PercentileMicroseconds(0.5), 11);
    EXPECT_DOUBLE_EQ(costs.PercentileMicroseconds(1.0), 500000);
    EXPECT_DOUBLE_EQ(costs.MaxMicroseconds(), 500000);
}

}  // namespace
