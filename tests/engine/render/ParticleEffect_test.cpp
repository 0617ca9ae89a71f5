/*
 * Drives a particle component through bursts, steady emission, motion and fading, and the
 * switching on and off of its owner. The first three tests turn off play-on-enable and advance the
 * effect by hand with Simulate, so their counts follow from the steps they choose; the last lets
 * the engine's frames do it. The fixture's helper puts each effect at (1, 2, 3), the starting
 * point the motion test checks.
 */
#include "engine/core/SceneObject.h"
#include "engine/render/MeshData.h"
#include "engine/render/ParticleEffect.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ParticleTest : public testing_support::EngineFixture {
protected:
    ParticleEffect& Make(ParticleSettings settings) {
        SceneObject& o = SceneObject::Create("Effect");
        o.Node().SetPosition({1, 2, 3});
        return o.AddComponent<ParticleEffect>(std::move(settings));
    }
};

}  // namespace

TEST_F(ParticleTest, BurstsFillAFixedPoolAndParticlesDieAfterTheirLifetime) {
    ParticleSettings s;
    s.playOnEnable = false;
    s.maxParticles = 8;
    // Equal ends take the chance out of the lifetime: all eight are alive at 0.3 s and gone at 0.6
    // s.
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    s.emissionRate = 0;
    ParticleEffect& fx = Make(s);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Emit(20);  // more than the pool holds: the rest are dropped
    EXPECT_EQ(fx.AliveCount(), 8);
    EXPECT_EQ(fx.Capacity(), 8);
    EXPECT_TRUE(fx.IsPlaying());
    fx.Simulate(0.3f);
    EXPECT_EQ(fx.AliveCount(), 8);
    fx.Simulate(0.3f);
    EXPECT_EQ(fx.AliveCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.Instances().empty());
}

TEST_F(ParticleTest, EmitsAtItsRateAndAOneShotCycleStops) {
    ParticleSettings s;
    s.playOnEnable = false;
    s.looping = false;
    s.duration = 1.0f;
    s.emissionRate = 10;
    s.burstCount = 3;
    s.lifetimeMin = s.lifetimeMax = 5;
    s.maxParticles = 100;
    ParticleEffect& fx = Make(s);
    fx.Play();
    EXPECT_EQ(fx.AliveCount(), 3);
    // 25 steps of 0.02 s at 10 per second add 5 to the burst of 3; the tolerance of one covers a
    // particle due right at a step's edge.
    for (int i = 0; i < 25; ++i) fx.Simulate(0.02f);  // half a cycle
    EXPECT_NEAR(fx.AliveCount(), 3 + 5, 1);
    EXPECT_TRUE(fx.IsEmitting());
    // Now at 1.1 s, past the 1 s cycle. Lifetimes of 5 s keep everything emitted alive, so the
    // count is also the total emitted.
    for (int i = 0; i < 30; ++i) fx.Simulate(0.02f);  // past the end of the cycle
    EXPECT_NEAR(fx.AliveCount(), 3 + 10, 1);
    EXPECT_FALSE(fx.IsEmitting());
    fx.Simulate(0.5f);
    EXPECT_NEAR(fx.AliveCount(), 13, 1);
    fx.Stop(true);
    EXPECT_EQ(fx.AliveCount(), 0);
}

TEST_F(ParticleTest, ParticlesMoveFallAndChangeOverTheirLife) {
    ParticleSettings s;
    s.playOnEnable = false;
    s.speedMin = s.speedMax = 0;
    s.gravity = {0, -10, 0};
    s.lifetimeMin = s.lifetimeMax = 1;
    s.startSize = 1;
    s.endSize = 0;
    s.sizeJitter = 0;
    s.startColor = Color(1, 0, 0, 1);
    s.endColor = Color(0, 0, 1, 0);
    ParticleEffect& fx = Make(s);
    fx.Emit(1);
    ASSERT_EQ(fx.Instances().size(), 1u);
    EXPECT_EQ(fx.Instances()[0].position, Vec3(1, 2, 3));  // emitted at the object
    // Half the lifetime: free fall gives 10 * 0.5 * 0.5 / 2 = 1.25 m, and asking for just over 1 m
    // leaves room for stepwise integration.
    for (int i = 0; i < 5; ++i) fx.Simulate(0.1f);
    const ParticleInstance& p = fx.Instances()[0];
    EXPECT_LT(p.position.y, 2.0f - 1.0f);
    EXPECT_NEAR(p.size, 0.5f, 1e-4f);
    const Color c = UnpackColor(p.color);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
}

TEST_F(ParticleTest, PlaysOnEnableAndClearsOnDisableFollowingGameTime) {
    ParticleSettings s;
    s.emissionRate = 30;
    s.lifetimeMin = s.lifetimeMax = 10;
    ParticleEffect& fx = Make(s);
    StepSeconds(0.5);
    const int alive = fx.AliveCount();
    EXPECT_NEAR(alive, 15, 2);
    Time::SetTimeScale(0);  // the pause screen freezes effects
    StepFrames(10);
    EXPECT_EQ(fx.AliveCount(), alive);
    Time::SetTimeScale(1);
    fx.Owner().SetActive(false);
    EXPECT_EQ(fx.AliveCount(), 0);
}
