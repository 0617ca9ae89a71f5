// The swipe input through the real input path: scripted touches, mouse and keys reach the
// runner the way a player's do.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "game/run/HardwareInputManager.h"
#include "tests/game/run/RunFixture.h"

#include <gtest/gtest.h>

namespace run_tests {
namespace {

using engine::Key;
using engine::MouseButton;
using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vec2;
using game::CharacterInput;
using EInput = CharacterInput::EInput;
using When = ScriptedInput::When;

// Each scripted touch event carries this one id, so that Began, Moved and Ended read as one
// finger's gesture.
constexpr int kFinger = 7;
constexpr Vec2 kStart{540, 900};

// The path under test has two halves. A scripted event is read in a frame and becomes the queued
// input, and the next physics step takes the queued input and moves the runner. Tests look at the
// queue between the two, or at the runner after the second. SetUp leaves the runner waiting in the
// middle lane with its input off, so a test that needs swipes calls StartRun first.
class CharacterInputTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Floor();
        game::GameManager::Instance();
        game::HardwareInputManager::Instance();
        engine::SceneObject& runnerObject = BuildTunedRunner();
        _runner = runnerObject.GetComponent<MainCharacterController>();
        _input = runnerObject.GetComponent<CharacterInput>();
        StepSeconds(1.0);
    }

    // The camera's start animation has ended: the input comes on and the runner runs.
    void StartRun() {
        // The frames stepped here must pass before a touch is scripted, or the gesture could begin
        // while the input is still off.
        game::GameManager::Instance().CameraStartAnimationComplete();
        StepFrames(2);
    }

    // One touch event, played in the next frame.
    void Touch(TouchPhase phase, Vec2 position) {
        Script().TouchEvent(When::Now(), kFinger, phase, position);
        StepFrames(1);
    }
    // A finger put down at `from` and moved by `delta` within one frame; it stays down.
    void Flick(Vec2 from, Vec2 delta) {
        // Began and Moved take one frame each, so the whole delta arrives as a single frame's
        // movement: from (540, 900) with {0, 40} the finger is at (540, 940) one frame later. A
        // test that needs the lift sends Ended itself.
        Touch(TouchPhase::Began, from);
        Touch(TouchPhase::Moved, from + delta);
    }

    MainCharacterController& Runner() { return *_runner; }
    CharacterInput& Input() { return *_input; }

private:
    // Both pointers are borrowed from the runner's scene object, which owns the components.
    MainCharacterController* _runner = nullptr;
    CharacterInput* _input = nullptr;
};

// --- Swipe detection -----------------------------------------------------------------------

struct FlickCase {
    const char* name;
    // In pixels, with y growing upwards: a positive y is a swipe up.
    Vec2 delta;
    EInput queued;
};

class SwipeThresholdTest : public CharacterInputTest, public ::testing::WithParamInterface<FlickCase> {};

// On a screen 1080 pixels wide the threshold is 0.02 x 1080 = 21.6 pixels, in both axes.
TEST_P(SwipeThresholdTest, AMovementWithinOneFrameQueuesAlongItsLargerComponent) {
    const FlickCase& c = GetParam();
    // The cases of 20 and 25 pixels lie on either side of the threshold at this width only, so
    // another width stops the test here instead of giving misleading results.
    ASSERT_EQ(engine::Input::ScreenWidth(), 1080);
    StartRun();
    Flick(kStart, c.delta);
    // Read straight after the frame of the move, because the next physics step empties the queue.
    EXPECT_EQ(Input().QueuedInput(), c.queued);
}

// 25 pixels pass the threshold of 21.6 and 20 do not. {30, 12} goes right because x is the larger
// component. {20, 20} is about 28 pixels long, yet each component stays below the threshold. In
// {-30, 30} both components pass it, but neither is larger, so no direction is chosen.
INSTANTIATE_TEST_SUITE_P(
    Input, SwipeThresholdTest,
    ::testing::Values(FlickCase{"Up25", {0, 25}, EInput::SwipeUp}, FlickCase{"Up20", {0, 20}, EInput::None},
                      FlickCase{"Down25", {0, -25}, EInput::SwipeDown}, FlickCase{"Down20", {0, -20}, EInput::None},
                      FlickCase{"Right25", {25, 0}, EInput::SwipeRight}, FlickCase{"Left25", {-25, 0}, EInput::SwipeLeft},
                      FlickCase{"MostlyRight", {30, 12}, EInput::SwipeRight},
                      FlickCase{"MostlyDown", {-12, -30}, EInput::SwipeDown},
                      FlickCase{"EqualComponents", {20, 20}, EInput::None},
                      FlickCase{"EqualComponentsNegative", {-30, 30}, EInput::None}),
    [](const auto& info) { return std::string(info.param.name); });

struct ActionCase {
    const char* name;
    Vec2 delta;
    // Lanes count from the left: 0, 1 for the middle where the runner starts, and 2.
    int lane;
    bool jumps;
    bool slides;
};

class SwipeActionTest : public CharacterInputTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(SwipeActionTest, TheNextPhysicsStepAppliesTheQueuedAction) {
    const ActionCase& c = GetParam();
    StartRun();
    Flick(kStart, c.delta);
    // One step is enough to empty the queue and to start the action, so the jump and slide flags
    // are read right after it.
    StepPhysics(1);
    EXPECT_EQ(Input().QueuedInput(), EInput::None);
    EXPECT_EQ(Runner().IsJumping(), c.jumps);
    EXPECT_EQ(Runner().IsSliding(), c.slides);
    Touch(TouchPhase::Ended, kStart + c.delta);
    // A lane switch lasts longer than the step that starts it, so the lane is compared once the
    // switch has ended.
    ASSERT_TRUE(StepUntil([&] { return !Runner().IsSwitchingLane(); }));
    EXPECT_EQ(Runner().CurrentLane(), c.lane);
}

INSTANTIATE_TEST_SUITE_P(Input, SwipeActionTest,
                         ::testing::Values(ActionCase{"Left", {-40, 0}, 0, false, false},
                                           ActionCase{"Right", {40, 0}, 2, false, false},
                                           ActionCase{"Up", {0, 40}, 1, true, false},
                                           ActionCase{"Down", {0, -40}, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RepeatCase {
    const char* name;
    Vec2 first;
    // Seconds of game time between the first swipe and the second.
    double gap;
    bool secondQueued;
};

class SwipeRepeatTest : public CharacterInputTest, public ::testing::WithParamInterface<RepeatCase> {};

// After a swipe the input rests 0.1 s, after a swipe down 0.2 s.
TEST_P(SwipeRepeatTest, ASecondSwipeTooSoonIsIgnored) {
    const RepeatCase& c = GetParam();
    StartRun();
    Flick(kStart, c.first);
    // Taken after the flick, so the gap counts from the frame that played the movement and not
    // from the finger going down.
    const double firstAt = engine::Time::GameTime();
    ASSERT_NE(Input().QueuedInput(), EInput::None);
    Vec2 finger = kStart + c.first;
    ASSERT_TRUE(StepUntil([&] { return engine::Time::GameTime() - firstAt >= c.gap; }));
    ASSERT_EQ(Input().QueuedInput(), EInput::None);  // the first one was applied meanwhile
    // The finger was never lifted, so the second swipe is a further move of the same touch: after
    // {0, 40} it goes from (540, 940) to (580, 940), which is 40 pixels to the right.
    Touch(TouchPhase::Moved, finger + Vec2{40, 0});
    EXPECT_EQ(Input().QueuedInput(), c.secondQueued ? EInput::SwipeRight : EInput::None);
}

// The two cases at 0.15 s tell the rests apart: that gap is past the 0.1 s after a swipe up but
// still inside the 0.2 s after a swipe down. The gaps keep 0.05 s away from either limit because
// time advances in whole frames.
INSTANTIATE_TEST_SUITE_P(Input, SwipeRepeatTest,
                         ::testing::Values(RepeatCase{"AfterUpAt0_05", {0, 40}, 0.05, false},
                                           RepeatCase{"AfterUpAt0_15", {0, 40}, 0.15, true},
                                           RepeatCase{"AfterDownAt0_15", {0, -40}, 0.15, false},
                                           RepeatCase{"AfterDownAt0_25", {0, -40}, 0.25, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LiftCase {
    const char* name;
    bool stepBeforeLift;
    bool jumps;
};

class LiftTest : public CharacterInputTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftTest, LiftingTheFingerBeforeAPhysicsStepLosesTheSwipe) {
    const LiftCase& c = GetParam();
    StartRun();
    ChannelLog<> jumps(MainCharacterController::CharacterEvent.OnJump);
    // With the game clock stopped no physics step runs between the swipe and the lift.
    if (!c.stepBeforeLift) engine::Time::SetTimeScale(0);
    Flick(kStart, {0, 40});
    if (c.stepBeforeLift) StepPhysics(1);
    Touch(TouchPhase::Ended, kStart + Vec2{0, 40});
    EXPECT_EQ(Input().QueuedInput(), EInput::None);
    // The clock runs again for 0.2 s, so a swipe that had outlived the lift would get its physics
    // steps and show up as a jump in the log.
    engine::Time::SetTimeScale(1);
    StepSeconds(0.2);
    EXPECT_EQ(jumps.Count(), c.jumps ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Input, LiftTest,
                         ::testing::Values(LiftCase{"LiftedBeforeAStep", false, false},
                                           LiftCase{"LiftedAfterAStep", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Keyboard and mouse --------------------------------------------------------------------

struct KeyCase {
    const char* name;
    Key key;
    int lane;
    bool jumps;
    bool slides;
};

class KeySwipeTest : public CharacterInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySwipeTest, AHeldKeyIsOneSwipe) {
    const KeyCase& c = GetParam();
    StartRun();
    ChannelLog<int> switches(MainCharacterController::CharacterEvent.OnLaneSwitch);
    ChannelLog<> jumps(MainCharacterController::CharacterEvent.OnJump);
    ChannelLog<bool> slides(MainCharacterController::CharacterEvent.OnSlide);
    // The key is held for 40 frames and 45 are stepped, so the release is covered too. A held key
    // that repeated would raise more than one switch or jump.
    Script().Hold(When::Now(), c.key, 40);
    StepFrames(45);
    EXPECT_EQ(Runner().CurrentLane(), c.lane);
    EXPECT_EQ(switches.Count(), c.lane == 1 ? 0u : 1u);
    EXPECT_EQ(jumps.Count(), c.jumps ? 1u : 0u);
    // The slide channel reports the end of a slide as well as its start, so the count may exceed
    // one and only its presence is compared.
    EXPECT_EQ(slides.Count() > 0, c.slides);
}

INSTANTIATE_TEST_SUITE_P(Input, KeySwipeTest,
                         ::testing::Values(KeyCase{"RightArrow", Key::Right, 2, false, false},
                                           KeyCase{"LeftArrow", Key::Left, 0, false, false},
                                           KeyCase{"UpArrow", Key::Up, 1, true, false},
                                           KeyCase{"DownArrow", Key::Down, 1, false, true},
                                           KeyCase{"D", Key::D, 2, false, false}, KeyCase{"A", Key::A, 0, false, false},
                                           KeyCase{"W", Key::W, 1, true, false}, KeyCase{"S", Key::S, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterInputTest, EachKeyPressIsASwipe) {
    StartRun();
    // From lane 1 the presses lead to 0, back to 1 and on to 2, which makes three switches. The
    // second Right shows that a key works again once released.
    Script().Press(When::Now(), Key::Left).Press(When::Now(30), Key::Right).Press(When::Now(60), Key::Right);
    ChannelLog<int> switches(MainCharacterController::CharacterEvent.OnLaneSwitch);
    StepFrames(90);
    EXPECT_EQ(Runner().CurrentLane(), 2);
    EXPECT_EQ(switches.Count(), 3u);
}

TEST_F(CharacterInputTest, AMouseDragIsTheFirstTouch) {
    StartRun();
    // The button going down stands for Began and the later mouse move for Moved, each in its own
    // frame as in Flick.
    Script().MouseButtonEvent(When::Now(), MouseButton::Left, true, kStart);
    StepFrames(1);
    Script().MouseMove(When::Now(), kStart + Vec2{0, 40});
    StepFrames(1);
    EXPECT_EQ(Input().QueuedInput(), EInput::SwipeUp);
    StepPhysics(1);
    EXPECT_TRUE(Runner().IsJumping());
}

// --- When the input is off -----------------------------------------------------------------

TEST_F(CharacterInputTest, NothingIsReadBeforeTheStartAnimationEnds) {
    // StartRun is left out on purpose: the same flick queues SwipeUp once the run has started.
    Flick(kStart, {0, 40});
    EXPECT_EQ(Input().QueuedInput(), EInput::None);
    Script().Press(When::Now(), Key::Right);
    StepFrames(10);
    EXPECT_EQ(Runner().CurrentLane(), 1);
    EXPECT_EQ(Runner().CurrentMoveSpeed(), 0.0f);
}

TEST_F(CharacterInputTest, AfterTheRunIsOverTouchesAndKeysAreIgnoredButTheRunnerIsStillDriven) {
    StartRun();
    Flick(kStart, {40, 0});
    // Set directly and not through a death, so the runner stays alive and can be seen to keep
    // running. The swipe right is still queued at this moment.
    game::GameManager::Instance().IsGameOver = true;
    // The queued action is not applied once the run is over.
    StepPhysics(2);
    EXPECT_EQ(Runner().CurrentLane(), 1);
    EXPECT_FALSE(Runner().IsSwitchingLane());
    // Lifts the finger of the first flick, so that the next one begins a new touch.
    Touch(TouchPhase::Ended, kStart);
    Flick(kStart, {0, 40});
    Script().Press(When::Now(), Key::Up);
    StepFrames(10);
    EXPECT_FALSE(Runner().IsJumping());
    // Still driven: it keeps running (it is not dead).
    const float z = Runner().Node().Position().z;
    StepPhysics(5);
    EXPECT_GT(Runner().Node().Position().z, z);
}

TEST_F(CharacterInputTest, TheTutorialsDisabledInputNeitherReadsNorDrives) {
    // Switched off before the run starts, so the test also shows that the end of the start
    // animation does not turn it back on.
    Input().SetEnabled(false);
    StartRun();
    EXPECT_EQ(Runner().CurrentMoveSpeed(), 0.0f);
    // Even when told to move, the runner stays exactly where it is, because its physics steps are
    // driven by the input component.
    Runner().StartMoving();
    const float z = Runner().Node().Position().z;
    StepPhysics(5);
    EXPECT_EQ(Runner().Node().Position().z, z);
}

}  // namespace
}  // namespace run_tests
