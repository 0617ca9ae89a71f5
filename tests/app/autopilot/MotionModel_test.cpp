// What the autopilot's plans rest on, against the real runner: a swipe made with its finger at a
// frame reaches the runner at the first physics step of the frame after next, and the motion
// model, given the swipes at the steps they were applied, follows the runner step for step (lane
// changes, jumps, slides on the ground and from the air).

#include "app/autopilot/MotionModel.h"
#include "app/autopilot/SyntheticFinger.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/RunnerTuning.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using app::PilotAction;
using app::SwipeDirection;
using engine::Vec3;
using game::MainCharacterController;

// The finger as an input source, with the physics steps run by the start of every frame.
class FingerSource final : public engine::InputSource {
public:
    explicit FingerSource(engine::Engine& engine) : engine_(engine) {}
    void Pump(engine::InputState& state) override {
        stepsAtFrame.push_back(engine_.PhysicsStepCount());
        finger.Pump(state, engine_.PhysicsStepCount());
    }
    app::SyntheticFinger finger;
    std::vector<uint64_t> stepsAtFrame;  // by frame, counted from the source's first Pump

private:
    engine::Engine& engine_;
};

// Where the runner's feet are after each physics step (it runs after the runner's own step).
class StepRecorder : public engine::Component {
public:
    engine::Ref<engine::SceneObject> runner;
    std::vector<Vec3> feet;
    void OnPhysicsStep() override { feet.push_back(runner->Node().Position()); }
};

class AutopilotModel : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Eng().AddSubsystem<engine::PhysicsWorld>();
        engine::SceneObject& floor = engine::SceneObject::Create("Floor");
        floor.SetLayer(scenes::kGroundLayer);
        floor.Node().SetPosition({0, -0.5f, 1000});
        floor.AddComponent<engine::BoxCollider>(Vec3{20, 1, 2100});
        game::GameManager::Instance();
        engine::SceneObject& runner = scenes::BuildRunner();
        character_ = runner.GetComponent<MainCharacterController>();
        recorder_ = &engine::SceneObject::Create("Recorder").AddComponent<StepRecorder>();
        recorder_->runner = &runner;
        source_ = std::make_unique<FingerSource>(Eng());
        Eng().AddInputSource(source_.get());
        StepFrames(2);
        // The start animation's end: the swipe input comes on and the runner starts running.
        game::GameManager::Instance().CameraStartAnimationComplete();
        auto& events = MainCharacterController::CharacterEvent;
        ids_[0] = events.OnLaneSwitch.Subscribe([this](int d) { Applied(d < 0 ? PilotAction::Left : PilotAction::Right); });
        ids_[1] = events.OnJump.Subscribe([this] { Applied(PilotAction::Jump); });
        ids_[2] = events.OnSlide.Subscribe([this](bool started) {
            if (started) Applied(PilotAction::Slide);
        });
    }
    void TearDown() override {
        auto& events = MainCharacterController::CharacterEvent;
        events.OnLaneSwitch.Unsubscribe(ids_[0]);
        events.OnJump.Unsubscribe(ids_[1]);
        events.OnSlide.Unsubscribe(ids_[2]);
        Eng().RemoveInputSource(source_.get());
        EngineFixture::TearDown();
    }

    // The global index of the step running now (the count is raised before the step's hooks).
    void Applied(PilotAction action) { applied_[Eng().PhysicsStepCount() - 1] = action; }

    // Swipes at the given frames (counted from the source's first Pump), running frames until
    // `frames` have passed.
    void Play(const std::map<size_t, SwipeDirection>& swipes, size_t frames) {
        while (source_->stepsAtFrame.size() < frames) {
            const auto it = swipes.find(source_->stepsAtFrame.size());
            if (it != swipes.end()) {
                ASSERT_TRUE(source_->finger.Swipe(it->second)) << "frame " << it->first;
                decided_.push_back(source_->stepsAtFrame.size());
            }
            StepFrames(1);
        }
    }

    MainCharacterController* character_ = nullptr;
    StepRecorder* recorder_ = nullptr;
    std::unique_ptr<FingerSource> source_;
    std::map<uint64_t, PilotAction> applied_;  // by global step index
    std::vector<size_t> decided_;              // frames the swipes were decided in
    engine::SubscriptionId ids_[3] = {};
};

TEST_F(AutopilotModel, ASwipeDecidedAtAFrameActsAtTheFirstStepOfTheFrameAfterNext) {
    std::map<size_t, SwipeDirection> swipes;
    // Jumps a second apart (each lands before the next), decided at every phase of the frame
    // clock against the physics clock: five steps in six frames.
    for (size_t f = 10; f < 380; f += 61) swipes[f] = SwipeDirection::Up;
    Play(swipes, 400);
    ASSERT_EQ(applied_.size(), swipes.size()) << "every jump was made";
    auto it = applied_.begin();
    for (size_t decided : decided_) {
        // The step index the engine gives the first step run from that frame on.
        const uint64_t predicted = source_->stepsAtFrame[decided + 2];
        EXPECT_EQ(it->first, predicted) << "swipe decided at frame " << decided;
        ++it;
    }
}

TEST_F(AutopilotModel, TheModelFollowsTheRunnerStepForStep) {
    const size_t firstStep = recorder_->feet.size();
    const uint64_t firstGlobal = Eng().PhysicsStepCount();
    const std::map<size_t, SwipeDirection> swipes = {
        {10, SwipeDirection::Right},   // a lane change
        {40, SwipeDirection::Up},      // a jump
        {120, SwipeDirection::Left},   // back...
        {145, SwipeDirection::Left},   // ...and on, two lanes over
        {170, SwipeDirection::Down},   // a slide on the ground
        {200, SwipeDirection::Up},     // a jump that ends the slide
        {215, SwipeDirection::Down}};  // a slide asked for in the air, which starts on landing
    Play(swipes, 330);
    ASSERT_EQ(applied_.size(), swipes.size()) << "the runner took every swipe";
    // The swipes as the autopilot predicts them: at the first step of the frame after next.
    std::map<uint64_t, PilotAction> predicted;
    for (const auto& [frame, direction] : swipes) {
        const PilotAction action = direction == SwipeDirection::Left    ? PilotAction::Left
                                   : direction == SwipeDirection::Right ? PilotAction::Right
                                   : direction == SwipeDirection::Up    ? PilotAction::Jump
                                                                        : PilotAction::Slide;
        predicted[source_->stepsAtFrame[frame + 2]] = action;
    }

    using namespace scenes::RunnerTuning;
    app::MotionRules rules;
    rules.Speed = character_->CurrentMoveSpeed();
    rules.Gravity = character_->CurrentGravity();
    rules.JumpSpeed = std::sqrt(2.0f * kJumpHeight * -rules.Gravity);
    rules.LaneSize = scenes::kLaneSize;
    rules.SlideSteps = static_cast<int>(std::lround(character_->_slideDuration / rules.StepSeconds));
    ASSERT_GT(rules.Speed, 0.0f) << "the runner is running";

    app::MotionState s;
    const Vec3 origin = recorder_->feet[firstStep - 1];
    s.x = origin.x;
    s.y = origin.y;
    const app::StepObstacles none;
    bool slid = false;
    for (size_t i = firstStep; i < recorder_->feet.size(); ++i) {
        const uint64_t global = firstGlobal + (i - firstStep);
        const auto it = predicted.find(global);
        const PilotAction action = it == predicted.end() ? PilotAction::None : it->second;
        ASSERT_TRUE(app::StepMotion(s, action, rules, 0, none)) << "step " << global;
        const Vec3 feet = recorder_->feet[i];
        ASSERT_NEAR(feet.x, s.x, 1e-3f) << "step " << global;
        ASSERT_NEAR(feet.y, s.y, 0.02f) << "step " << global;
        // The slide asked for in the air starts where the runner's does: on landing.
        const auto started = applied_.find(global);
        if (started != applied_.end() && started->second == PilotAction::Slide && it == predicted.end()) {
            EXPECT_TRUE(s.slideActive) << "step " << global;
            slid = true;
        }
    }
    EXPECT_TRUE(slid);
    EXPECT_EQ(s.current, 0) << "ended two lanes left of where it went";
}

}  // namespace
