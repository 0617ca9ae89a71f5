// The autopilot's finger: gestures fed one touch event per frame, a swipe that moves fast enough
// within one frame to read as a swipe, and a finger held down until a physics step has run after
// the frame that read its move.

#include "app/autopilot/SyntheticFinger.h"
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::SwipeDirection;
using app::SyntheticFinger;
using engine::InputState;
using engine::TouchPhase;
using engine::Vec2;

// One frame of the input state with the finger pumped into it: the phase of its touch, or none.
struct Frame {
    bool touched = false;
    TouchPhase phase = TouchPhase::Stationary;
    Vec2 position{};
    Vec2 delta{};
};

Frame PumpFrame(InputState& state, SyntheticFinger& finger, uint64_t steps) {
    state.BeginFrame();
    finger.Pump(state, steps);
    Frame f;
    if (state.TouchCount() > 0) {
        const engine::Touch& t = state.GetTouch(0);
        f = {true, t.phase, t.position, t.deltaPosition};
    }
    return f;
}

TEST(AutopilotFinger, ATapIsAFingerDownThenUp) {
    InputState state;
    SyntheticFinger finger;
    ASSERT_TRUE(finger.Tap());
    EXPECT_FALSE(finger.Tap()) << "one gesture at a time";
    const Frame down = PumpFrame(state, finger, 0);
    ASSERT_TRUE(down.touched);
    EXPECT_EQ(down.phase, TouchPhase::Began);
    const Frame up = PumpFrame(state, finger, 0);
    ASSERT_TRUE(up.touched);
    EXPECT_EQ(up.phase, TouchPhase::Ended);
    EXPECT_FALSE(finger.IsBusy());
    EXPECT_FALSE(PumpFrame(state, finger, 0).touched);
}

struct SwipeCase {
    SwipeDirection direction;
    Vec2 along;  // the unit direction of the move, in the input state's coordinates (y up)
};

class AutopilotFingerSwipe : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(AutopilotFingerSwipe, MovesATenthOfTheScreenInOneFrameAndLiftsAfterAPhysicsStep) {
    InputState state;
    SyntheticFinger finger;
    ASSERT_TRUE(finger.Swipe(GetParam().direction));
    uint64_t steps = 10;
    const Frame down = PumpFrame(state, finger, steps);
    ASSERT_EQ(down.phase, TouchPhase::Began);
    const Frame moved = PumpFrame(state, finger, steps);
    ASSERT_EQ(moved.phase, TouchPhase::Moved);
    const float width = static_cast<float>(state.ScreenWidth());
    EXPECT_NEAR(moved.delta.x, GetParam().along.x * width * SyntheticFinger::kSwipeLength, 1e-3f);
    EXPECT_NEAR(moved.delta.y, GetParam().along.y * width * SyntheticFinger::kSwipeLength, 1e-3f);
    // The game has read the move: the finger stays down through frames without a physics step.
    for (int i = 0; i < 3; ++i) {
        const Frame held = PumpFrame(state, finger, steps);
        ASSERT_TRUE(held.touched);
        EXPECT_EQ(held.phase, TouchPhase::Stationary) << "frame " << i;
        EXPECT_TRUE(finger.IsBusy());
    }
    ++steps;  // a physics step ran: the swipe has been applied
    const Frame up = PumpFrame(state, finger, steps);
    EXPECT_EQ(up.phase, TouchPhase::Ended);
    EXPECT_FALSE(finger.IsBusy());
    EXPECT_EQ(finger.GestureCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryDirection, AutopilotFingerSwipe,
                         ::testing::Values(SwipeCase{SwipeDirection::Left, {-1, 0}},
                                           SwipeCase{SwipeDirection::Right, {1, 0}},
                                           SwipeCase{SwipeDirection::Up, {0, 1}},
                                           SwipeCase{SwipeDirection::Down, {0, -1}}));

TEST(AutopilotFinger, TheNextGestureStartsWithAFingerOfItsOwnOnceTheLastHasGone) {
    InputState state;
    SyntheticFinger finger;
    ASSERT_TRUE(finger.Tap());
    const int first = (PumpFrame(state, finger, 0), state.GetTouch(0).fingerId);
    PumpFrame(state, finger, 0);  // lifted
    ASSERT_TRUE(finger.Swipe(SwipeDirection::Up));
    const Frame next = PumpFrame(state, finger, 0);
    ASSERT_TRUE(next.touched);
    EXPECT_EQ(state.TouchCount(), 1) << "the lifted finger has gone";
    EXPECT_EQ(next.phase, TouchPhase::Began);
    EXPECT_NE(state.GetTouch(0).fingerId, first);
}

}  // namespace
