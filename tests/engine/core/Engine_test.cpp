/*
 * Checks the order of work inside one engine frame and how the clocks drive physics steps. A
 * subsystem and a component write a word to a shared list from each hook, routine and tween, and
 * the test compares one whole frame against the expected sequence. Other tests step the engine
 * with changed time scales or clock options and compare step counts and elapsed times. Options
 * must be set before the engine starts or restarts.
 */
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Shared by Probe and Hooks, so their calls land in one sequence. It has to be cleared before the
// frame being measured.
std::vector<std::string> g_order;

class Probe final : public Subsystem {
public:
    void OnReadEvents() override { g_order.push_back("events"); }
    void OnPoll() override { g_order.push_back("poll"); }
    void OnPhysicsWorldStep(float) override { g_order.push_back("collision-world"); }
    void OnDraw() override { g_order.push_back("draw"); }
    void OnEndFrame() override { g_order.push_back("end"); }
};

class Hooks : public Component {
public:
    void OnStart() override {
        g_order.push_back("start");
        StartRoutine(Frames());
        StartRoutine(Steps());
        StartRoutine(EndOfFrames());
        // The tween lasts 10 s, far longer than the three frames of the test, so it still reports
        // in the measured frame.
        Tweens::To([] { return 0.0f; }, [](float) { g_order.push_back("tween"); }, 1.0f, 10.0f);
    }
    void OnPhysicsStep() override { g_order.push_back("physics-hook"); }
    void OnUpdate() override { g_order.push_back("update"); }
    void OnLateUpdate() override { g_order.push_back("late"); }

    Routine Frames() {
        for (;;) {
            // Waiting comes before logging, so nothing is written until the engine resumes the
            // routine at its place in the frame. The other two routines work the same way.
            co_await NextFrame();
            g_order.push_back("routine");
        }
    }
    Routine Steps() {
        for (;;) {
            co_await NextPhysicsStep();
            g_order.push_back("step-routine");
        }
    }
    Routine EndOfFrames() {
        for (;;) {
            co_await EndOfFrame();
            g_order.push_back("end-of-frame-routine");
        }
    }
};

class FrameOrderTest : public testing_support::EngineFixture {};

// Frames as long as a physics step: every frame runs exactly one step.
class OneStepFrames : public testing_support::EngineFixture {
protected:
    // The constructor runs before SetUp, so the option is in place by then. At 0.02 s a frame
    // matches one physics step; shorter frames would leave some without a step.
    OneStepFrames() { _options.fixedFrameSeconds = 0.02; }
};

TEST_F(OneStepFrames, OneFrameRunsItsStepsInTheFixedOrder) {
    Eng().AddSubsystem<Probe>();
    SceneObject::Create("hooks").AddComponent<Hooks>();
    StepFrames(2);  // the first frame starts the component; the second shows a steady frame
    g_order.clear();
    StepFrames(1);
    const std::vector<std::string> expected = {
        "events", "poll", "physics-hook", "collision-world", "step-routine", "update",
        "routine", "tween", "late", "draw", "end-of-frame-routine", "end",
    };
    EXPECT_EQ(g_order, expected);
}

TEST_F(FrameOrderTest, PhysicsStepsFollowGameTimeAndTimeScale) {
    StepSeconds(1.0);
    EXPECT_EQ(Eng().PhysicsStepCount(), 50u) << "one second is fifty steps of 0.02 s";
    Time::SetTimeScale(0);
    // 60 frames pass as one second of real time, so real time reaches 2 s while game time stays at
    // 1 s.
    StepFrames(60);
    EXPECT_EQ(Eng().PhysicsStepCount(), 50u) << "no physics while the game is paused";
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::RealTime(), 2.0, 1e-6);
    Time::SetTimeScale(2);
    // The count grows by 50 and not by 100: StepSeconds covers one second of game time even at
    // double speed.
    StepSeconds(1.0);
    EXPECT_EQ(Eng().PhysicsStepCount(), 100u);
}

// A window's frames follow the wall clock unless the clock is fixed: then a slow frame is still
// one frame's length of game time, as in a headless run.
TEST_F(FrameOrderTest, AWindowedEngineWithAFixedClockAdvancesByTheFrameLengthWhateverTheWallClock) {
    for (const bool fixed : {true, false}) {
        _options.headless = false;
        _options.fixedClock = fixed;
        // Restarting applies the changed options and begins the clock at zero, which the check for
        // three frame lengths below relies on.
        Restart();
        StepFrames(2);
        const double before = Time::RealTime();
        // 40 ms is longer than a normal frame, so the two clocks give clearly different results
        // for the next step.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        StepFrames(1);
        const double slowFrame = Time::RealTime() - before;
        if (fixed) {
            EXPECT_DOUBLE_EQ(slowFrame, _options.fixedFrameSeconds);
            EXPECT_NEAR(Time::RealTime(), 3 * _options.fixedFrameSeconds, 1e-9);
        } else {
            EXPECT_GE(slowFrame, 0.04) << "the wall clock's frame";
        }
    }
}

}  // namespace
