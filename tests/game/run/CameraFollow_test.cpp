// The camera rig: it follows only once its start animation has ended (announcing that end once),
// keeps up with a runner at full speed, shakes at stumbles, deaths and scooter landings and comes
// back to rest, and jumps ahead at a death by a moving obstacle.

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/physics/Physics.h"
#include "game/run/GameManager.h"
#include "tests/game/run/PresentationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace presentation_tests {
namespace {

using game::CameraFollow;

// How far a rotation is from the identity, in degrees.
float TurnDegrees(engine::Quat q) {
    const float w = std::fabs(q.w) > 1.0f ? 1.0f : std::fabs(q.w);
    return 2.0f * std::acos(w) * 57.29578f;
}

class CameraTest : public PresentationFixture {
protected:
    static constexpr Vec3 kMenuOffset{0, 2, -3};
    static constexpr Vec3 kRunOffset{0, 3, -6};

    void SetUp() override {
        PresentationFixture::SetUp();
        Floor();
        _runner = &MakeRunner();
        _rig = &MakeCameraRig(*_runner, kMenuOffset);
        // The start animation: one second from the menu pose to the run pose, then its event.
        auto intro = engine::AnimationClip::Create("Intro", 1.0f);
        const int move = intro->PositionTrack("");
        intro->AddKey(move, 0.0f, kMenuOffset);
        intro->AddKey(move, 1.0f, kRunOffset);
        intro->AddEvent(1.0f, "StartAnimationComplete");
        auto graph = std::make_shared<engine::AnimationGraph>();
        const int idle = graph->AddState("Idle");
        graph->AddTransition(idle, graph->AddState("StartGame", intro)).OnTrigger("StartGame");
        graph->AddTrigger("EndGame");
        _rig->_animator = &_rig->Owner().AddComponent<engine::AnimationController>(graph);
        StepFrames(1);
    }
    Vec3 RigPosition() const { return _rig->Node().Position(); }
    Vec3 RunnerPosition() const { return _runner->Node().Position(); }
    engine::Quat CameraRotation() const { return _rig->_camera->Node().LocalRotation(); }
    void FollowRunningRunner() {
        game::GameManager::OnGameStart.Raise();
        StepSeconds(1.1);
        ASSERT_TRUE(_rig->IsFollowTarget());
        _runner->StartMoving();
        StepSeconds(0.5);
    }

    MainCharacterController* _runner = nullptr;
    CameraFollow* _rig = nullptr;
};

TEST_F(CameraTest, ItFollowsOnlyOnceTheStartAnimationHasEnded) {
    ChannelLog<> ended(game::GameManager::OnStartAnimationComplete);
    _runner->StartMoving();  // a runner already moving must not pull the camera along
    game::GameManager::OnGameStart.Raise();
    StepSeconds(0.5);
    EXPECT_FALSE(_rig->IsFollowTarget());
    EXPECT_EQ(ended.Count(), 0u);
    EXPECT_NEAR(RigPosition().z, -4.5f, 0.1f);  // halfway through the animation, whatever the runner does
    EXPECT_GT(RunnerPosition().z, 4.0f);

    ASSERT_TRUE(StepUntil([&] { return _rig->IsFollowTarget(); }, 60));
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_FALSE(_rig->_animator->Enabled());
    EXPECT_NEAR(RigPosition().z, -6.0f, 0.05f);  // the animation's last pose
    const Vec3 offset = _rig->InitialTargetOffset();
    EXPECT_NEAR(offset.y, -3.0f, 0.05f);
    EXPECT_GT(offset.z, 10.0f);  // the runner had run on meanwhile

    StepSeconds(1.0);
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_NEAR(RunnerPosition().z - RigPosition().z, offset.z, 1.0f);
}

TEST_F(CameraTest, ItKeepsUpWithARunnerAtFullSpeed) {
    _runner->_moveSpeed = 25.0f;
    game::GameManager::OnGameStart.Raise();
    StepSeconds(1.1);
    ASSERT_TRUE(_rig->IsFollowTarget());
    const Vec3 offset = _rig->InitialTargetOffset();
    _runner->StartMoving();
    for (int i = 0; i < 6; ++i) {
        StepSeconds(0.5);
        const Vec3 lag = (RunnerPosition() - RigPosition()) - offset;
        EXPECT_LT(lag.Length(), 1.2f) << "after " << (i + 1) * 0.5 << " s";
    }
}

// The start animation frames the lane the runner started in: a lane change while it plays must
// not become part of the follow offset, or the runner would stay off centre for the whole run.
TEST_F(CameraTest, ALaneChangeDuringTheStartAnimationIsFollowed) {
    game::GameManager::OnGameStart.Raise();
    StepSeconds(0.4);
    ASSERT_FALSE(_rig->IsFollowTarget());
    ASSERT_TRUE(_runner->SwitchLane(1));
    ASSERT_TRUE(StepUntil([&] { return _rig->IsFollowTarget(); }, 60));
    EXPECT_NEAR(_rig->InitialTargetOffset().x, 0.0f, 1e-4f);
    StepSeconds(1.0);
    EXPECT_NEAR(RigPosition().x, RunnerPosition().x, 0.05f);
    ASSERT_TRUE(_runner->SwitchLane(-1));
    StepSeconds(1.0);
    EXPECT_NEAR(RigPosition().x, RunnerPosition().x, 0.05f);
}

struct ShakeCase {
    const char* name;
    void (*raise)();
    bool shakes;
    float duration;
};

class CameraShakeTest : public CameraTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(CameraShakeTest, ShakesComeBackToRest) {
    const ShakeCase& c = GetParam();
    FollowRunningRunner();
    c.raise();
    StepSeconds(c.shakes ? c.duration * 0.5f : 0.1f);
    if (c.shakes) {
        EXPECT_GT(TurnDegrees(CameraRotation()), 0.2f);
    } else {
        EXPECT_EQ(CameraRotation(), engine::Quat::Identity());
    }
    StepSeconds(c.duration);
    EXPECT_LT(TurnDegrees(CameraRotation()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Events, CameraShakeTest,
    ::testing::Values(
        ShakeCase{"stumbleStart", [] { MainCharacterController::CharacterEvent.OnStumble.Raise(true, 1); }, true,
                  CameraFollow::kStumbleShakeDuration},
        ShakeCase{"stumbleEnd", [] { MainCharacterController::CharacterEvent.OnStumble.Raise(false, 1); }, false,
                  CameraFollow::kStumbleShakeDuration},
        ShakeCase{"scooterLanding", [] { MainCharacterController::CharacterEvent.OnFreeFallLand.Raise(); }, true,
                  CameraFollow::kImpactShakeDuration},
        ShakeCase{"death", [] { MainCharacterController::CharacterEvent.OnDie.Raise(0); }, true,
                  CameraFollow::kImpactShakeDuration}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, AShakeDuringAShakeStillEndsAtRest) {
    FollowRunningRunner();
    MainCharacterController::CharacterEvent.OnFreeFallLand.Raise();
    StepSeconds(0.13);
    MainCharacterController::CharacterEvent.OnStumble.Raise(true, -1);
    StepSeconds(0.5);
    EXPECT_LT(TurnDegrees(CameraRotation()), 0.01f);
}

TEST_F(CameraTest, ADeathByAMovingObstaclePutsTheCameraTwiceTheOffsetAway) {
    FollowRunningRunner();
    StepPhysics(1);
    const Vec3 target = _rig->TargetPosition();
    MainCharacterController::CharacterEvent.OnDie.Raise(3);
    const Vec3 expected = target - _rig->InitialTargetOffset();
    EXPECT_NEAR(RigPosition().z, expected.z, 1e-3f);
    EXPECT_NEAR(RigPosition().y, expected.y, 1e-3f);
}

}  // namespace
}  // namespace presentation_tests
