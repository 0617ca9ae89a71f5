// The chaser against the real runner in the collision world: the catch after a death (3 units
// behind, one game-over check, hidden after a moving obstacle), the return at a stumble, the
// drop back behind the camera, the revive, lane following held back by an obstacle, jumping
// over obstacles and freezing.

#include "engine/physics/Physics.h"
#include "game/run/GameManager.h"
#include "tests/game/run/PresentationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace presentation_tests {
namespace {

using ERunState = TamrikController::ERunState;

class ChaserTest : public PresentationFixture {
protected:
    // Builds the run and starts it as the camera's start animation would: the camera follows,
    // the chaser starts running, the runner moves at `speed`.
    void StartRun(float behind = 2.0f, float startFollowDuration = 1.0f, bool moving = true) {
        Floor();
        _runner = &MakeRunner();
        _camera = &MakeCameraRig(*_runner);
        _chaser = &MakeChaser(*_runner, *_camera, behind);
        _chaser->_startFollowDuration = startFollowDuration;
        StepFrames(2);
        _camera->StartAnimationComplete();
        if (moving) _runner->StartMoving();
    }
    float Behind() const { return _runner->Node().Position().z - _chaser->Node().Position().z; }
    float ChaserZ() const { return _chaser->Node().Position().z; }
    float CameraZ() const { return _camera->Node().Position().z; }
    bool Visible() const { return _chaser->_visualObject->ActiveSelf(); }
    std::string_view AnimatorState() const { return _chaser->_animator->CurrentStateName(); }
    // After the start follow the chaser drops back until it is hidden behind the camera.
    void UntilHidden() {
        ASSERT_TRUE(StepUntil([&] { return _chaser->RunState() == ERunState::Idle; }));
        ASSERT_FALSE(Visible());
        ASSERT_LT(ChaserZ(), CameraZ() - 1.0f);
    }

    MainCharacterController* _runner = nullptr;
    game::CameraFollow* _camera = nullptr;
    TamrikController* _chaser = nullptr;
};

TEST_F(ChaserTest, TheStartFollowEndsWithTheChaserDroppingBackOutOfView) {
    StartRun();
    StepPhysics(5);
    EXPECT_EQ(AnimatorState(), "Run");
    EXPECT_EQ(_chaser->RunState(), ERunState::Follow);  // already within 5 units
    EXPECT_NEAR(Behind(), 2.0f, 0.1f);
    StepSeconds(1.05);
    EXPECT_EQ(_chaser->RunState(), ERunState::StopFollow);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(11, 13));
    UntilHidden();
}

enum class Before { Hidden, Close, DroppingBack, FollowingAfterStumble };

struct CatchCase {
    const char* name;
    Before before;
    bool movingObstacle;
    int direction;  // of the runner's death, when not by a moving obstacle
    // Where the catch ends: 0.6 x 5 units behind the runner, less the last step's 0.2 at most;
    // a chaser already nearer takes one step back towards that point and stays there.
    bool fromFarther;
};

class ChaserCatchTest : public ChaserTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(ChaserCatchTest, TheCatchEndsBehindTheRunnerWithOneGameOverCheck) {
    const CatchCase& c = GetParam();
    StartRun();
    switch (c.before) {
        case Before::Hidden: UntilHidden(); break;
        case Before::Close: StepPhysics(5); break;
        case Before::DroppingBack:
            ASSERT_TRUE(StepUntil([&] { return Behind() > 4.0f; }));
            ASSERT_EQ(_chaser->RunState(), ERunState::StopFollow);
            break;
        case Before::FollowingAfterStumble:
            UntilHidden();
            _runner->Stumble(1);
            ASSERT_TRUE(StepUntil([&] { return _chaser->RunState() == ERunState::Follow; }));
            break;
    }
    const float behindAtDeath = Behind();
    ChannelLog<> checks(game::GameManager::OnShowTapToContinue);
    ChannelLog<int, int, int> overs(game::GameManager::OnGameOver);
    if (c.movingObstacle) {
        const Vec3 feet = _runner->Node().Position();
        Box("Bus", feet + Vec3{0, 1.0f, 1.2f}, {2, 2, 0.6f}, layers::Obstacle, "MovingObstacle");
        engine::Physics::SyncTransforms();
        _runner->Die(0);
    } else if (c.before == Before::FollowingAfterStumble) {
        _runner->Stumble(c.direction);  // a second hit while stumbling kills
    } else {
        _runner->Die(c.direction);
    }
    ASSERT_TRUE(_runner->IsDead());
    ASSERT_TRUE(StepUntil([&] { return _chaser->RunState() == ERunState::End; }, 300));
    EXPECT_EQ(checks.Count(), 1u);
    StepSeconds(3.0);
    EXPECT_EQ(_chaser->RunState(), ERunState::End);
    EXPECT_EQ(checks.Count(), 1u);
    EXPECT_EQ(overs.Count(), 0u);
    if (c.fromFarther) {
        EXPECT_GT(Behind(), 3.0f);
        EXPECT_LE(Behind(), 3.2f);
    } else {
        EXPECT_GE(Behind(), behindAtDeath);
        EXPECT_LE(Behind(), behindAtDeath + 0.21f);
    }
    EXPECT_EQ(Visible(), !c.movingObstacle);
    EXPECT_EQ(AnimatorState(), "End");
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(11, 13));
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, ChaserCatchTest,
    ::testing::Values(CatchCase{"fromBehindTheCamera", Before::Hidden, false, 0, true},
                      CatchCase{"movingObstacleHidden", Before::Hidden, true, 0, true},
                      CatchCase{"droppingBack", Before::DroppingBack, false, -1, true},
                      CatchCase{"alreadyClose", Before::Close, false, 1, false},
                      CatchCase{"secondStumbleKills", Before::FollowingAfterStumble, false, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaserTest, CatchingUpAtSpeedStopsAtTheFollowingDistanceNotPastIt) {
    // At a head start's speed a step at twice the runner's speed covers several units.
    StartRun(5.5f, 10.0f, false);
    _runner->_moveSpeed = 90.0f;
    _runner->StartMoving();
    float nearest = Behind();
    for (int i = 0; i < 60; ++i) {
        StepPhysics(1);
        nearest = std::min(nearest, Behind());
    }
    ASSERT_EQ(_chaser->RunState(), ERunState::Follow);
    EXPECT_GT(nearest, 4.9f) << "the chaser ran past its following distance of 5";
    EXPECT_NEAR(Behind(), 5.0f, 0.1f);
}

TEST_F(ChaserTest, AStumbleBringsTheHiddenChaserBackAtTheCameraAndItsEndSendsItAway) {
    StartRun();
    UntilHidden();
    StepSeconds(1.0);  // left well behind
    ASSERT_LT(ChaserZ(), CameraZ() - 5.0f);
    _runner->Stumble(-1);
    EXPECT_TRUE(Logs().Contains("Follow:True"));
    EXPECT_TRUE(Visible());
    EXPECT_EQ(_chaser->RunState(), ERunState::StartFollow);
    StepPhysics(1);
    EXPECT_GE(ChaserZ(), CameraZ() - 0.05f);
    EXPECT_LE(ChaserZ(), CameraZ() + 0.5f);
    StepSeconds(0.15);
    EXPECT_EQ(AnimatorState(), "Run");
    // Catching up at 1.3 x the runner's speed until 5 units behind.
    const float gap = Behind();
    ASSERT_GT(gap, 5.8f);
    StepSeconds(0.2);
    EXPECT_NEAR(gap - Behind(), 0.3f * 10.0f * 0.2f, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return _chaser->RunState() == ERunState::Follow; }));
    EXPECT_NEAR(Behind(), 5.0f, 0.3f);
    StepSeconds(1.0);
    EXPECT_NEAR(Behind(), 5.0f, 0.3f);
    // The stumble ends after 5 s: away again.
    ASSERT_TRUE(StepUntil([&] { return _chaser->RunState() == ERunState::StopFollow; }, 400));
    EXPECT_TRUE(Logs().Contains("Follow:False"));
    UntilHidden();
}

TEST_F(ChaserTest, ARevivedRunnerSendsTheChaserBackToTheCameraAndOutOfSight) {
    StartRun();
    UntilHidden();
    _runner->Die(0);
    ASSERT_TRUE(StepUntil([&] { return _chaser->RunState() == ERunState::End; }, 300));
    MainCharacterController::CharacterEvent.OnRevive.Raise();
    EXPECT_EQ(_chaser->RunState(), ERunState::Idle);
    EXPECT_FALSE(_chaser->IsPlayerDead());
    StepFrames(1);
    EXPECT_EQ(AnimatorState(), "Reverse");
    const float standing = ChaserZ();
    StepSeconds(0.7);
    EXPECT_EQ(ChaserZ(), standing);  // the reverse animation plays first
    EXPECT_TRUE(Visible());
    StepSeconds(0.75);
    EXPECT_NEAR(ChaserZ(), CameraZ(), 0.01f);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(_chaser->RunState(), ERunState::Idle);
}

TEST_F(ChaserTest, AnObstacleInTheRunnersNewLaneHoldsTheChasersSwitchBackUntilItClears) {
    StartRun(2.0f, 30.0f, /*moving=*/false);  // nobody runs: the chaser stays where the obstacle is
    StepPhysics(3);
    const float laneX = _chaser->LanePositionX(2);
    SceneObject& crate = Box("Crate", {laneX, 0.5f, ChaserZ() + 0.5f}, {0.6f, 1.0f, 0.6f});
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(_runner->SwitchLane(1));
    StepSeconds(1.0);
    EXPECT_EQ(_runner->CurrentLane(), 2);
    EXPECT_TRUE(_chaser->IsSwitchLane());
    EXPECT_NEAR(_chaser->Node().Position().x, 0.0f, 1e-4f);
    crate.SetActive(false);
    StepSeconds(1.0);
    EXPECT_FALSE(_chaser->IsSwitchLane());
    EXPECT_NEAR(_chaser->Node().Position().x, laneX, 0.02f);
}

TEST_F(ChaserTest, ItFollowsALaneSwitchAfterItsDelay) {
    StartRun(2.0f, 30.0f);
    StepPhysics(3);
    ASSERT_TRUE(_runner->SwitchLane(-1));
    StepSeconds(0.25);
    EXPECT_NEAR(_chaser->Node().Position().x, 0.0f, 1e-4f);
    StepSeconds(1.0);
    EXPECT_NEAR(_chaser->Node().Position().x, _chaser->LanePositionX(0), 0.02f);
}

TEST_F(ChaserTest, ItJumpsOverAnObstacleAheadOfIt) {
    StartRun(4.5f, 30.0f);
    StepPhysics(10);
    ASSERT_EQ(_chaser->RunState(), ERunState::Follow);
    const float boxZ = _runner->Node().Position().z - 1.5f;
    Box("LowBarrier", {0, 0.5f, boxZ}, {2, 1, 0.6f});
    engine::Physics::SyncTransforms();
    StepPhysics(1);
    EXPECT_TRUE(_chaser->IsJumping());
    EXPECT_TRUE(_chaser->_animator->GetBool("IsJump"));
    ASSERT_TRUE(StepUntil([&] { return ChaserZ() > boxZ + 1.0f && !_chaser->IsJumping(); }, 120));
    EXPECT_FALSE(_chaser->_animator->GetBool("IsJump"));
    EXPECT_NEAR(Behind(), 4.5f, 0.3f);  // never held up by the barrier
    EXPECT_NEAR(_chaser->Node().Position().y, 0.0f, 0.05f);
}

TEST_F(ChaserTest, AFrozenChaserStandsStill) {
    StartRun(2.0f, 30.0f);
    StepPhysics(5);
    MainCharacterController::CharacterEvent.OnFreeze.Raise(true);
    const Vec3 at = _chaser->Node().Position();
    StepSeconds(0.5);
    EXPECT_EQ(_chaser->Node().Position(), at);
    EXPECT_EQ(_chaser->_animator->Speed(), 0.0f);
    MainCharacterController::CharacterEvent.OnFreeze.Raise(false);
    StepSeconds(0.2);
    EXPECT_GT(_chaser->Node().Position().z, at.z + 1.0f);
    EXPECT_EQ(_chaser->_animator->Speed(), 1.0f);
}

}  // namespace
}  // namespace presentation_tests
