#include "engine/render/WorldBend.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(WorldBend, OffsetGrowsWithTheSquareOfTheDistanceAlongZ) {
    struct Case {
        Vec3 point;
        Vec3 offset;
    };
    WorldBend bend;
    bend.pivot = {3, 1, 10};
    bend.horizontalSize = 0.1f;
    bend.verticalSize = 0.1f;
    const Case cases[] = {
        {{0, 0, 10}, {0, 0, 0}},        // at the pivot's z: nothing moves, whatever x and y
        {{5, 2, 110}, {10, -10, 0}},    // 100 m ahead: 0.1 x 100^2 x 0.01
        {{0, 0, 60}, {2.5f, -2.5f, 0}}, // half as far: a quarter of the offset
        {{0, 0, -90}, {10, -10, 0}},    // behind bends the same way
    };
    for (const Case& c : cases) {
        const Vec3 o = bend.Offset(c.point);
        EXPECT_NEAR(o.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(o.y, c.offset.y, 1e-4f);
        EXPECT_NEAR(o.z, c.offset.z, 1e-4f);
    }
    bend.horizontalSize = -0.5f;  // the slow swing's other side
    bend.verticalSize = 0;
    EXPECT_NEAR(bend.Offset({0, 0, 110}).x, -50.0f, 1e-3f);
    EXPECT_NEAR(bend.Offset({0, 0, 110}).y, 0.0f, 1e-6f);
}

TEST(WorldBend, SpreadBoundsTheOffsetChangeOverASphere) {
    WorldBend bend;
    bend.pivot = {0, 0, 0};
    bend.horizontalSize = 0.3f;
    bend.verticalSize = 0.1f;
    const Vec3 center{0, 0, 80};
    const float radius = 15;
    const float spread = bend.Spread(center, radius);
    const Vec3 c = bend.Offset(center);
    float worst = 0;
    for (float t = -radius; t <= radius; t += 0.5f) {
        worst = std::max(worst, (bend.Offset({0, 0, center.z + t}) - c).Length());
    }
    EXPECT_GE(spread, worst - 1e-3f);
    EXPECT_LE(spread, worst * 1.2f);
    EXPECT_EQ(WorldBend{}.Spread(center, radius), 0.0f);
}
