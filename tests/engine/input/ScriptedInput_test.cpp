/*
 * Plays scripted touches, keys, mouse and gamepad events into a real InputState and checks the
 * state frame by frame. Events are queued with a When, which names a frame, a time or the present
 * moment, and Pump feeds those that are due into the state. Rig owns both objects and steps them
 * together, so a test queues events, calls Frame and reads the state. Frames count from 0: the
 * first call to Rig::Frame plays frame 0.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using When = ScriptedInput::When;

// Steps frames the way the engine does: BeginFrame, then the source pumps.
struct Rig {
    InputState state;
    ScriptedInput script;
    // The clock is optional; with an empty one the script takes its time from the number of
    // frames.
    explicit Rig(ScriptedInput::Clock clock = {}) : script(std::move(clock)) {}
    void Frame() {
        // BeginFrame has to come first. It moves the state on by a frame, so events pumped before
        // it would already be a frame old when a test reads them.
        state.BeginFrame();
        script.Pump(state);
    }
};

// "-" for no touch, else the first touch's phase letter and position.
std::string FirstTouch(const InputState& s) {
    if (s.TouchCount() == 0) return "-";
    const Touch& t = s.GetTouch(0);
    // Indexed by the enum's value, so the letters must keep the order of TouchPhase: Began, Moved,
    // Stationary, Ended, Canceled.
    const char* phase = "BMSEC";
    return std::string(1, phase[static_cast<int>(t.phase)]) + "(" + std::to_string(int(t.position.x)) + "," +
           std::to_string(int(t.position.y)) + ")";
}

TEST(ScriptedInputTest, SwipePlaysBeganMovesAndEndedOverItsFrames) {
    Rig rig;
    // The last argument is the number of moves: 300 units in 3 steps of 100. With a frame each for
    // Began and Ended, the swipe fills frames 2 to 6.
    rig.script.Swipe(When::Frame(2), {540, 500}, {540, 800}, 3);
    std::vector<std::string> frames;
    for (int i = 0; i < 8; ++i) {
        rig.Frame();
        frames.push_back(FirstTouch(rig.state));
        if (rig.state.TouchCount() && rig.state.GetTouch(0).phase == TouchPhase::Moved) {
            EXPECT_EQ(rig.state.GetTouch(0).deltaPosition, (Vec2{0, 100}));
        }
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"-", "-", "B(540,500)", "M(540,600)", "M(540,700)", "M(540,800)",
                                                "E(540,800)", "-"}));
    EXPECT_TRUE(rig.script.IsIdle());
}

TEST(ScriptedInputTest, EventsAtTimesPlayWhenTheClockReachesThem) {
    Rig rig;  // frames / 60 s
    rig.script.Tap(When::Time(0.5), {10, 20});
    // Plays frames 0 to 29; the last is at 29 / 60 = 0.483 s, just short of the tap.
    for (int i = 0; i < 30; ++i) {
        rig.Frame();
        EXPECT_EQ(rig.state.TouchCount(), 0) << "frame " << i;
    }
    rig.Frame();  // frame 30: t = 0.5 s
    EXPECT_EQ(FirstTouch(rig.state), "B(10,20)");
    rig.Frame();
    EXPECT_EQ(FirstTouch(rig.state), "E(10,20)");

    double now = 0;
    // The lambda captures now by reference, so each assignment below moves the script's clock.
    Rig clocked([&now] { return now; });
    clocked.script.Press(When::Time(2.0), Key::Escape);
    now = 1.9;
    clocked.Frame();
    EXPECT_FALSE(clocked.state.GetKey(Key::Escape));
    now = 2.25;  // a long frame: plays late, not never
    clocked.Frame();
    EXPECT_TRUE(clocked.state.GetKeyDown(Key::Escape));
    clocked.Frame();
    EXPECT_TRUE(clocked.state.GetKeyUp(Key::Escape));
}

TEST(ScriptedInputTest, KeyHoldsAndPresses) {
    Rig rig;
    // Hold keeps Right down in frames 1 to 3, and it reads as up in frame 4. Press goes down in
    // frame 1 and up in frame 2. KeyDown has no matching release, so LeftShift stays held.
    rig.script.Hold(When::Frame(1), Key::Right, 3).Press(When::Frame(1), Key::Space).KeyDown(When::Frame(6), Key::LeftShift);
    std::string right, space;
    for (int i = 0; i < 7; ++i) {
        rig.Frame();
        right += rig.state.GetKey(Key::Right) ? 'H' : '.';
        space += rig.state.GetKeyDown(Key::Space) ? 'D' : (rig.state.GetKeyUp(Key::Space) ? 'U' : '.');
    }
    EXPECT_EQ(right, ".HHH...");
    EXPECT_EQ(space, ".DU....");
    EXPECT_TRUE(rig.state.GetKey(Key::LeftShift));
}

TEST(ScriptedInputTest, EventsAddedOnTheFlyAndLateEventsPlayAtTheNextFrame) {
    Rig rig;
    for (int i = 0; i < 5; ++i) rig.Frame();
    EXPECT_EQ(rig.script.Frame(), 5u);

    // Frames 0 to 4 have been played, so Now is frame 5: Began in 5, the single move in 6, Ended
    // in 7.
    rig.script.Swipe(When::Now(), {100, 100}, {300, 100}, 1);
    rig.script.KeyDown(When::Frame(2), Key::Q);  // already past
    // Counts from the next frame, 5 + 2 = 7, the frame in which the swipe ends.
    rig.script.KeyDown(When::Now(2), Key::E);
    rig.Frame();
    EXPECT_EQ(FirstTouch(rig.state), "B(100,100)");
    EXPECT_TRUE(rig.state.GetKeyDown(Key::Q));
    rig.Frame();
    EXPECT_EQ(FirstTouch(rig.state), "M(300,100)");
    rig.Frame();
    EXPECT_EQ(FirstTouch(rig.state), "E(300,100)");
    EXPECT_TRUE(rig.state.GetKeyDown(Key::E));

    rig.script.Tap(When::Now(), {1, 1});
    // Drops the tap before it is played. The swipe ended in the last frame, so no touch is left.
    rig.script.Clear();
    rig.Frame();
    EXPECT_EQ(rig.state.TouchCount(), 0);
}

TEST(ScriptedInputTest, OverlappingGesturesAreSeparateFingersInTheOrderAdded) {
    Rig rig;
    // Frame 1 holds the swipe's first move and the tap's Began, so both are down after two frames.
    rig.script.Swipe(When::Frame(0), {0, 0}, {0, 90}, 3).Tap(When::Frame(1), {500, 500});
    rig.Frame();
    rig.Frame();
    ASSERT_EQ(rig.state.TouchCount(), 2);
    EXPECT_NE(rig.state.GetTouch(0).fingerId, rig.state.GetTouch(1).fingerId);
    EXPECT_EQ(rig.state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(rig.state.GetTouch(1).phase, TouchPhase::Began);
}

TEST(ScriptedInputTest, MouseAndGamepadEventsGoThroughTheSameState) {
    Rig rig;
    // The chain is not in frame order: the axis value for frame 1 is added after the release for
    // frame 2, yet plays before it.
    rig.script.MouseButtonEvent(When::Frame(0), MouseButton::Left, true, {20, 20})
        .MouseMove(When::Frame(1), {20, 70})
        .MouseButtonEvent(When::Frame(2), MouseButton::Left, false, {20, 70})
        .GamepadAxisValue(When::Frame(1), GamepadAxis::DpadY, 1)
        .GamepadButtonEvent(When::Frame(2), GamepadButton::B, true);
    rig.Frame();
    EXPECT_EQ(FirstTouch(rig.state), "B(20,20)");
    rig.Frame();
    EXPECT_EQ(FirstTouch(rig.state), "M(20,70)");
    EXPECT_EQ(rig.state.GetAxisRaw("Vertical"), 1.0f);
    rig.Frame();
    EXPECT_EQ(FirstTouch(rig.state), "E(20,70)");
    EXPECT_TRUE(rig.state.GetButtonDown("Cancel"));
}

}  // namespace
}  // namespace engine
