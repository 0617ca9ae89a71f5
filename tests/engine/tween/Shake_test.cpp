/*
 * Plays position and rotation shakes on a hand-stepped tween manager and measures how far each
 * update strays from the starting value. The parameterised test takes its settings from a table,
 * lets one helper play the shake to completion while callbacks record distances, then judges the
 * recorded list and the final value. Two further tests cover repeatability under a fixed random
 * seed and the difference between killing a shake and completing it. The callbacks capture locals
 * by reference, so a shake has to be over before those locals go out of scope.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Quat;
using engine::Vec3;
namespace Tweens = engine::Tweens;

// For a rotation shake strength is in degrees per axis, because it is compared with AngleBetween;
// otherwise it is in position units.
struct ShakeCase {
    const char* name;
    bool rotation;
    float duration;
    Vec3 strength;
    int vibrato;
    bool fadeOut;
};

// The angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b) {
    // q and -q describe the same rotation, so the sign of the dot product is dropped.
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45
    // degrees, so 90. Rounding can push it just above 1, where acos returns NaN; min prevents
    // that.
    return 2.0f * std::acos(std::min(1.0f, dot)) * engine::kRadToDeg;
}

using ShakeTest = TweenFixture;

class Shake : public TweenFixture, public ::testing::WithParamInterface<ShakeCase> {
protected:
    // Runs the shake at 60 frames a second and returns how far from the start each frame was.
    std::vector<float> Run(const ShakeCase& c) {
        std::vector<float> distances;
        bool completed = false;
        if (c.rotation) {
            Tweens::ShakeRotation([this] { return _rotation; }, [this](Quat q) { _rotation = q; }, c.duration,
                                  c.strength, c.vibrato, 90, c.fadeOut)
                .OnUpdate([&] { distances.push_back(AngleBetween(_rotation, kStartRotation)); })
                .OnComplete([&] { completed = true; });
        } else {
            Tweens::ShakePosition([this] { return _position; }, [this](Vec3 p) { _position = p; }, c.duration,
                                  c.strength, c.vibrato, 90, c.fadeOut)
                .OnUpdate([&] {
                    const Vec3 d = _position - kStartPosition;
                    // Each axis has its own limit. A strength of 0, as z has in PositionNoFade,
                    // therefore means that axis stays put.
                    EXPECT_LE(std::fabs(d.x), c.strength.x + 1e-4f);
                    EXPECT_LE(std::fabs(d.y), c.strength.y + 1e-4f);
                    EXPECT_LE(std::fabs(d.z), c.strength.z + 1e-4f);
                    distances.push_back(d.Length());
                })
                .OnComplete([&] { completed = true; });
        }
        // The cap of 600 frames is 10 seconds, well beyond the longest case of 1 second, so a
        // shake that never completes fails the check below instead of hanging.
        for (int i = 0; i < 600 && !completed; ++i) Frame(1.0f / 60.0f);
        EXPECT_TRUE(completed);
        return distances;
    }

    // Members are initialised in declaration order, so the two start constants must stay above the
    // values copied from them.
    const Vec3 kStartPosition{1, 2, 3};
    const Quat kStartRotation = Quat::Euler(10, 20, 30);
    Vec3 _position = kStartPosition;
    Quat _rotation = kStartRotation;
};

TEST_P(Shake, MovesWithinItsStrengthAndReturnsToTheStart) {
    const ShakeCase& c = GetParam();
    const std::vector<float> distances = Run(c);
    const float largest = *std::max_element(distances.begin(), distances.end());
    // The length combines the axes: {3, 3, 3} gives about 5.2, so the largest distance must lie
    // between about 1.04 and 5.25.
    const float reach = c.strength.Length();
    EXPECT_GT(largest, reach * 0.2f);        // it visibly shakes
    EXPECT_LE(largest, reach * 1.01f + 1e-3f);  // never beyond its strength
    if (c.rotation) {
        EXPECT_LT(AngleBetween(_rotation, kStartRotation), 1e-2f);
    } else {
        EXPECT_EQ(_position, kStartPosition);
    }
    if (c.fadeOut) {
        // The last quarter is calmer than the first.
        const size_t q = distances.size() / 4;
        const float early = *std::max_element(distances.begin(), distances.begin() + static_cast<long>(q));
        // The window stops before the last sample. With 60 samples q is 15, so samples 0 to 14 are
        // compared with 45 to 58.
        const float late = *std::max_element(distances.end() - static_cast<long>(q), distances.end() - 1);
        EXPECT_LT(late, early);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Shake,
    ::testing::Values(ShakeCase{"StumbleCamera", true, 0.2f, Vec3{3, 3, 3}, 20, true},
                      ShakeCase{"LandingCamera", true, 0.4f, Vec3{7, 7, 7}, 30, true},
                      ShakeCase{"PositionNoFade", false, 0.5f, Vec3{0.5f, 1, 0}, 10, false},
                      ShakeCase{"PositionFade", false, 1.0f, Vec3{1, 1, 1}, 15, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShakeTest, ShakeReplaysExactlyFromTheSameSeed) {
    auto run = [this] {
        // Reseeding inside the lambda gives both runs the same random sequence, and the fresh p
        // gives them the same start.
        engine::Random::Seed(42);
        Vec3 p{};
        std::vector<float> xs;
        Tweens::ShakePosition([&] { return p; }, [&](Vec3 v) { p = v; }, 0.5f, 1.0f)
            .OnUpdate([&] { xs.push_back(p.x); });
        // 40 frames last about 0.67 seconds, longer than the 0.5 second shake, so it has ended
        // before p and xs are destroyed.
        Frames(40, 1.0f / 60.0f);
        return xs;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    EXPECT_EQ(first, second);
}

TEST_F(ShakeTest, KilledShakeLeavesTheValueWhereItWasAndCompletedShakeEndsAtTheStart) {
    Vec3 p{};
    const engine::TweenHandle stopped = Tweens::ShakePosition([&] { return p; }, [&](Vec3 v) { p = v; }, 1.0f, 2.0f);
    Frames(10, 1.0f / 60.0f);
    const Vec3 where = p;
    stopped.Kill();
    Frame(0.1f);
    EXPECT_EQ(p, where);
    // This shake starts from the displaced value the killed one left behind, so completing it must
    // return to that value and not to zero.
    const engine::TweenHandle finished = Tweens::ShakePosition([&] { return p; }, [&](Vec3 v) { p = v; }, 1.0f, 2.0f);
    Frames(10, 1.0f / 60.0f);
    finished.Kill(true);
    EXPECT_EQ(p, where);  // back to where this shake started
}

}  // namespace
}  // namespace tween_test
