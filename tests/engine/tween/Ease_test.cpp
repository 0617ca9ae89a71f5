#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using engine::ApplyEase;
using engine::Ease;

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, MapsZeroToZeroAndOneToOne) {
    EXPECT_FLOAT_EQ(ApplyEase(GetParam(), 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ApplyEase(GetParam(), 1.0f), 1.0f);
    // Progress outside the tween is clamped, never extrapolated.
    EXPECT_FLOAT_EQ(ApplyEase(GetParam(), -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(ApplyEase(GetParam(), 1.5f), 1.0f);
}

TEST_P(EveryEase, IsContinuousNearTheEnds) {
    // A curve that jumps at an end shows as a pop at the start or end of every tween.
    EXPECT_NEAR(ApplyEase(GetParam(), 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(ApplyEase(GetParam(), 1.0f - 1e-6f), 1.0f, 0.01f);
}

std::vector<Ease> AllEases() {
    std::vector<Ease> out;
    for (int i = 0; i < engine::kEaseCount; ++i) out.push_back(static_cast<Ease>(i));
    return out;
}

INSTANTIATE_TEST_SUITE_P(Curves, EveryEase, ::testing::ValuesIn(AllEases()),
                         [](const ::testing::TestParamInfo<Ease>& info) { return engine::EaseName(info.param); });

// Each Out curve is its In curve mirrored, and each InOut is the In curve squeezed into the
// first half and the Out curve into the second.
struct Family {
    Ease in, out, inOut;
};

class EaseFamily : public ::testing::TestWithParam<Family> {};

TEST_P(EaseFamily, OutMirrorsInAndInOutJoinsThem) {
    const Family f = GetParam();
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
        EXPECT_NEAR(ApplyEase(f.out, t), 1.0f - ApplyEase(f.in, 1.0f - t), 1e-4f) << "t=" << t;
        const float expected = t < 0.5f ? ApplyEase(f.in, 2 * t) * 0.5f : 0.5f + ApplyEase(f.out, 2 * t - 1) * 0.5f;
        // Back and Elastic use a differently tuned constant for their InOut form.
        if (f.in != Ease::InBack && f.in != Ease::InElastic) {
            EXPECT_NEAR(ApplyEase(f.inOut, t), expected, 1e-4f) << "t=" << t;
        }
    }
    EXPECT_NEAR(ApplyEase(f.inOut, 0.5f), 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseFamily,
                         ::testing::Values(Family{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                                           Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                                           Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                                           Family{Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
                                           Family{Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
                                           Family{Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
                                           Family{Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
                                           Family{Ease::InBack, Ease::OutBack, Ease::InOutBack},
                                           Family{Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
                                           Family{Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}),
                         [](const ::testing::TestParamInfo<Family>& info) {
                             return std::string(engine::EaseName(info.param.in)).substr(2);
                         });

TEST(Ease, KnownMidpoints) {
    EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_NEAR(ApplyEase(Ease::InOutSine, 0.25f), 0.1464466f, 1e-5f);
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);      // pulls back first
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);     // overshoots
    EXPECT_GT(ApplyEase(Ease::OutElastic, 0.1f), 1.0f);  // springs past the end
}

}  // namespace
