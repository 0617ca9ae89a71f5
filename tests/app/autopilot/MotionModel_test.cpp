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
    explicit FingerSource(engine::Engine& engine) : _engine(engine) {}
    void Pump(engine::InputState& state) override {
        stepsAtFrame.push_back(_engine.PhysicsStepCount());
        finger.Pump(state, _engine.PhysicsStepCount());
    }
    app::SyntheticFinger finger;
    std::vector<uint64_t> stepsAtFrame;  // by frame, counted from the source's first Pump

private:
    engine::Engine& _engine;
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
        _controller = runner.GetComponent<MainCharacterController>();
        _recorder = &engine::SceneObject::Create("Recorder").AddComponent<StepRecorder>();
        _recorder->runner = &runner;
        _source = std::make_unique<FingerSource>(Eng());
        Eng().AddInputSource(_source.get());
        StepFrames(2);
        // The start animation's end: the swipe input comes on and the runner starts running.
        game::GameManager::Instance().CameraStartAnimationComplete();
        auto& events = MainCharacterController::CharacterEvent;
        _ids[0] = events.OnLaneSwitch.Subscribe([this](int d) { Applied(d < 0 ? PilotAction::Left : PilotAction::Right); });
        _ids[1] = events.OnJump.Subscribe([this] { Applied(PilotAction::Jump); });
        _ids[2] = events.OnSlide.Subscribe([this](bool started) {
            if (started) Applied(PilotAction::Slide);
        });
    }
    void TearDown() override {
        auto& events = MainCharacterController::CharacterEvent;
        events.OnLaneSwitch.Unsubscribe(_ids[0]);
        events.OnJump.Unsubscribe(_ids[1]);
        events.OnSlide.Unsubscribe(_ids[2]);
        Eng().RemoveInputSource(_source.get());
        EngineFixture::TearDown();
    }

    // The global index of the step running now (the count is raised before the step's hooks).
    void Applied(PilotAction action) { _applied[Eng().PhysicsStepCount() - 1] = action; }

    // Swipes at the given frames (counted from the source's first Pump), running frames until
    // `frames` have passed.
    void Play(const std::map<size_t, SwipeDirection>& swipes, size_t frames) {
        while (_source->stepsAtFrame.size() < frames) {
            const auto it = swipes.find(_source->stepsAtFrame.size());
            if (it != swipes.end()) {
                ASSERT_TRUE(_source->finger.Swipe(it->second)) << "frame " << it->first;
                _decided.push_back(_source->stepsAtFrame.size());
            }
            StepFrames(1);
        }
    }

    MainCharacterController* _controller = nullptr;
    StepRecorder* _recorder = nullptr;
    std::unique_ptr<FingerSource> _source;
    std::map<uint64_t, PilotAction> _applied;  // by global step index
    std::vector<size_t> _decided;              // frames the swipes were decided in
    engine::SubscriptionId _ids[3] = {};
};

TEST_F(AutopilotModel, ASwipeDecidedAtAFrameActsAtTheFirstStepOfTheFrameAfterNext) {
    std::map<size_t, SwipeDirection> swipes;
    // Jumps a second apart (each lands before the next), decided at every phase of the frame
    // clock against the physics clock: five steps in six frames.
    for (size_t f = 10; f < 380; f += 61) swipes[f] = SwipeDirection::Up;
    Play(swipes, 400);
    ASSERT_EQ(_applied.size(), swipes.size()) << "every jump was made";
    auto it = _applied.begin();
    for (size_t decided : _decided) {
        // The step index the engine gives the first step run from that frame on.
        const uint64_t predicted = _source->stepsAtFrame[decided + 2];
        EXPECT_EQ(it->first, predicted) << "swipe decided at frame " << decided;
        ++it;
    }
}

TEST_F(AutopilotModel, TheModelFollowsTheRunnerStepForStep) {
    const size_t firstStep = _recorder->feet.size();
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
    ASSERT_EQ(_applied.size(), swipes.size()) << "the runner took every swipe";
    // The swipes as the autopilot predicts them: at the first step of the frame after next.
    std::map<uint64_t, PilotAction> predicted;
    for (const auto& [frame, direction] : swipes) {
        const PilotAction action = direction == SwipeDirection::Left    ? PilotAction::Left
                                   : direction == SwipeDirection::Right ? PilotAction::Right
                                   : direction == SwipeDirection::Up    ? PilotAction::Jump
                                                                        : PilotAction::Slide;
        predicted[_source->stepsAtFrame[frame + 2]] = action;
    }

    using namespace scenes::RunnerTuning;
    app::MotionRules rules;
    rules.Speed = _controller->CurrentMoveSpeed();
    rules.Gravity = _controller->CurrentGravity();
    rules.JumpSpeed = std::sqrt(2.0f * kJumpHeight * -rules.Gravity);
    rules.LaneSize = scenes::kLaneSize;
    rules.SlideSteps = static_cast<int>(std::lround(_controller->_slideDuration / rules.StepSeconds));
    ASSERT_GT(rules.Speed, 0.0f) << "the runner is running";

    app::MotionState s;
    const Vec3 origin = _recorder->feet[firstStep - 1];
    s.x = origin.x;
    s.y = origin.y;
    const app::StepObstacles none;
    bool slid = false;
    for (size_t i = firstStep; i < _recorder->feet.size(); ++i) {
        const uint64_t global = firstGlobal + (i - firstStep);
        const auto it = predicted.find(global);
        const PilotAction action = it == predicted.end() ? PilotAction::None : it->second;
        ASSERT_TRUE(app::StepMotion(s, action, rules, 0, none)) << "step " << global;
        const Vec3 feet = _recorder->feet[i];
        ASSERT_NEAR(feet.x, s.x, 1e-3f) << "step " << global;
        ASSERT_NEAR(feet.y, s.y, 0.02f) << "step " << global;
        // The slide asked for in the air starts where the runner's does: on landing.
        const auto started = _applied.find(global);
        if (started != _applied.end() && started->second == PilotAction::Slide && it == predicted.end()) {
            EXPECT_TRUE(s.slideActive) << "step " << global;
            slid = true;
        }
    }
    EXPECT_TRUE(slid);
    EXPECT_EQ(s.current, 0) << "ended two lanes left of where it went";
}

}  // namespace
