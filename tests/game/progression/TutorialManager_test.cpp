// The guided first run with the real runner on a floor: obstacles ahead raise prompts, scripted
// touches answer them the way a player's finger does.

#include "engine/input/ScriptedInput.h"
#include "game/progression/TutorialManager.h"
#include "tests/game/run/RunFixture.h"

#include <gtest/gtest.h>

namespace run_tests {
namespace {

using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vec2;
using game::TutorialManager;
using EActions = TutorialManager::EActions;
using When = ScriptedInput::When;

constexpr int kFinger = 3;
constexpr Vec2 kStart{540, 900};
constexpr float kLane = scenes::kLaneSize;

class TutorialManagerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Floor();
        game::GameManager::Instance();
        engine::SceneObject& runnerObject = BuildTunedRunner();
        _runner = runnerObject.GetComponent<MainCharacterController>();
        runnerObject.GetComponent<game::CharacterInput>()->SetEnabled(false);
        _tutorial = &engine::SceneObject::Create("TutorialManager").AddComponent<TutorialManager>();
        _tutorial->_character = _runner;
        _tutorial->_obstacleLayer = scenes::RunnerTuning::kObstacleProbeMask;
        _tutorial->_forwardCheck = 5.0f;
        StepFrames(1);
    }

    void StartRun() {
        game::GameManager::Instance().CameraStartAnimationComplete();
        StepFrames(1);
    }

    // A fast flick within one frame (a tenth of the screen width), then the finger lifts.
    void Flick(Vec2 direction) {
        Script().TouchEvent(When::Now(), kFinger, TouchPhase::Began, kStart);
        Script().TouchEvent(When::Now(1), kFinger, TouchPhase::Moved, kStart + direction * 108.0f);
        Script().TouchEvent(When::Now(3), kFinger, TouchPhase::Ended, kStart + direction * 108.0f);
        StepFrames(4);
    }

    // Runs until a prompt is up (at most `seconds`).
    bool RunToPrompt(double seconds = 6.0) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (_tutorial->IsInputEnabled()) return true;
            StepFrames(1);
        }
        return _tutorial->IsInputEnabled();
    }

    static engine::SceneObject& Crate(std::string name, int lane, float z) {
        return Box(std::move(name), {(lane - 1) * kLane, 0.75f, z}, {1.8f, 1.5f, 1.0f});
    }

    MainCharacterController& Runner() { return *_runner; }
    TutorialManager& Tutorial() { return *_tutorial; }

private:
    MainCharacterController* _runner = nullptr;
    TutorialManager* _tutorial = nullptr;
};

TEST_F(TutorialManagerTest, OnlyTheStepAskedForIsTakenAndLeftMovesTheRunnerOver) {
    Crate("Crate", 1, 20);
    ChannelLog<EActions> prompts(TutorialManager::OnPromptShown);
    StartRun();
    ASSERT_TRUE(RunToPrompt());
    EXPECT_TRUE(Runner().IsFrozen());
    ASSERT_EQ(prompts.Count(), 1u);
    EXPECT_EQ(std::get<0>(prompts.calls[0]), EActions::SwipeLeft);
    const float frozenAt = Runner().Node().Position().z;

    // Up, right, down and a slow drag leave the runner where it stands.
    for (Vec2 wrong : {Vec2{0, 1}, Vec2{1, 0}, Vec2{0, -1}}) Flick(wrong);
    Script().Swipe(When::Now(), kStart, kStart + Vec2{-200, 0}, 20);
    StepFrames(25);
    EXPECT_TRUE(Runner().IsFrozen());
    EXPECT_EQ(Tutorial().NextAction(), EActions::SwipeLeft);
    EXPECT_FLOAT_EQ(Runner().Node().Position().z, frozenAt);

    Flick({-1, 0});
    EXPECT_FALSE(Runner().IsFrozen());
    EXPECT_EQ(Tutorial().NextAction(), EActions::SwipeRight);
    StepFrames(60);
    EXPECT_EQ(Runner().CurrentLane(), 0);
    EXPECT_FALSE(Runner().IsDead());
    EXPECT_GT(Runner().Node().Position().z, 22.0f);
    // Passing the crate it prompted for does not prompt again.
    EXPECT_EQ(prompts.Count(), 1u);
}

// Obstacles are told apart by the object, not its name: pooled obstacles share names.
TEST_F(TutorialManagerTest, EachObstacleRaisesOnePromptEvenWhenTheyShareAName) {
    Crate("Crate", 1, 20);
    Crate("Crate", 0, 34);
    ChannelLog<EActions> prompts(TutorialManager::OnPromptShown);
    StartRun();
    ASSERT_TRUE(RunToPrompt());
    Flick({-1, 0});
    ASSERT_TRUE(RunToPrompt());
    EXPECT_EQ(prompts.Count(), 2u);
    EXPECT_EQ(std::get<0>(prompts.calls[1]), EActions::SwipeRight);
    Flick({1, 0});
    StepFrames(60);
    EXPECT_EQ(Runner().CurrentLane(), 1);
    EXPECT_EQ(prompts.Count(), 2u);
}

TEST_F(TutorialManagerTest, UpAndDownCompleteHalfASecondLaterAndTheLastReportsOnce) {
    Crate("Left", 1, 20);
    Crate("Right", 0, 34);
    Box("Hurdle", {0, 0.4f, 50}, {1.8f, 0.8f, 0.6f});
    Box("Gate", {0, 2.5f, 66}, {1.9f, 5.0f, 0.6f}, scenes::kObstacleLayer, true);
    ChannelLog<EActions> prompts(TutorialManager::OnPromptShown);
    ChannelLog<> hidden(TutorialManager::OnPromptHidden);
    StartRun();
    for (Vec2 d : {Vec2{-1, 0}, Vec2{1, 0}}) {
        ASSERT_TRUE(RunToPrompt());
        Flick(d);
    }

    ASSERT_TRUE(RunToPrompt());
    ASSERT_EQ(Tutorial().NextAction(), EActions::SwipeUp);
    Flick({0, 1});
    EXPECT_TRUE(Runner().IsJumping());
    // The prompt stays up through the completion delay, so nothing new is prompted in the air.
    EXPECT_TRUE(Tutorial().IsInputEnabled());
    StepSeconds(TutorialManager::kActionCompleteDelay - 0.1);
    EXPECT_TRUE(Tutorial().IsInputEnabled());
    EXPECT_EQ(Tutorial().NextAction(), EActions::SwipeUp);
    StepSeconds(0.15);
    EXPECT_FALSE(Tutorial().IsInputEnabled());
    EXPECT_EQ(Tutorial().NextAction(), EActions::SwipeDown);

    ASSERT_TRUE(RunToPrompt());
    EXPECT_EQ(prompts.Count(), 4u);
    Flick({0, -1});
    EXPECT_TRUE(Runner().IsSliding());
    EXPECT_FALSE(game::GameManager::Instance().IsFTUEComplete());
    StepSeconds(TutorialManager::kActionCompleteDelay + 0.1);
    EXPECT_TRUE(game::GameManager::Instance().IsFTUEComplete());
    EXPECT_FALSE(Tutorial().Owner().ActiveSelf());

    // The tutorial is gone: nothing more is prompted (driving the runner on is the swipe input's
    // business, which the run manager switches on).
    StepSeconds(3.0);
    EXPECT_EQ(prompts.Count(), 4u);
    EXPECT_EQ(hidden.Count(), 4u);
    EXPECT_FALSE(Runner().IsFrozen());
    EXPECT_FALSE(Runner().IsDead());
}

}  // namespace
}  // namespace run_tests
