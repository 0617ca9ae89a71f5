/*
 * Drives InputState through whole frames and checks what a reader sees in each: BeginFrame opens a
 * frame, the Feed calls put raw events into it, and the getters report the result. The rule many
 * cases turn on is that a touch, key or button shows one transition per frame, so events that come
 * faster wait and surface after later BeginFrame calls. Touches come from fingers and, unless
 * switched off, from the left mouse button. Axes and named buttons are read from the same key and
 * gamepad state. One case installs a state as the current one, which the static Input functions
 * then read.
 */
#include "engine/input/Input.h"
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <string>

#include <optional>
#include <vector>

namespace engine {
namespace {

// One touch as a plain value, so that a whole frame can be compared with a braced list in member
// order. Equality is exact on the floats; the cases use whole coordinates, whose differences come
// out without rounding.
struct Seen {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
    bool operator==(const Seen&) const = default;
};

// Copies the touches in index order, so comparing the result checks their number and order as well
// as their contents.
std::vector<Seen> Touches(const InputState& s) {
    std::vector<Seen> out;
    for (int i = 0; i < s.TouchCount(); ++i) {
        const Touch& t = s.GetTouch(i);
        out.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    }
    return out;
}

using P = TouchPhase;

TEST(InputStateTest, TouchPhasesOverFrames) {
    InputState s;
    s.BeginFrame();
    s.FeedTouch(3, P::Began, {100, 100});
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{3, P::Began, {100, 100}, {0, 0}}}));

    s.BeginFrame();  // held without events
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{3, P::Stationary, {100, 100}, {0, 0}}}));

    s.BeginFrame();  // two moves in one frame add up
    s.FeedTouch(3, P::Moved, {110, 120});
    // The delta runs from where the last frame left the finger, not from the previous event: (115,
    // 160) - (100, 100) = (15, 60).
    s.FeedTouch(3, P::Moved, {115, 160});
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{3, P::Moved, {115, 160}, {15, 60}}}));

    s.BeginFrame();
    s.FeedTouch(3, P::Moved, {115, 160});  // no movement: stays stationary
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{3, P::Stationary, {115, 160}, {0, 0}}}));

    s.BeginFrame();
    // A lift at a new place carries the rest of the way in the Ended touch itself, 120 - 115 = 5,
    // with no Moved frame in between.
    s.FeedTouch(3, P::Ended, {120, 160});
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{3, P::Ended, {120, 160}, {5, 0}}}));

    // An ended touch is still listed during the frame it ended in; the next BeginFrame drops it.
    s.BeginFrame();
    EXPECT_EQ(s.TouchCount(), 0);
    EXPECT_EQ(s.GetTouch(0).phase, P::Canceled);  // out of range reads as no touch
}

TEST(InputStateTest, ATouchMakesOneTransitionPerFrameAndLosesNothing) {
    InputState s;
    // Down, moved and lifted within one frame: Began, then Moved, then Ended.
    s.BeginFrame();
    s.FeedTouch(1, P::Began, {10, 10});
    // Began has used up this frame's transition for finger 1, so from here on its events wait.
    s.FeedTouch(1, P::Moved, {10, 30});
    s.FeedTouch(1, P::Moved, {10, 40});  // merged with the previous move
    s.FeedTouch(1, P::Ended, {10, 40});
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{1, P::Began, {10, 10}, {0, 0}}}));
    // The two waiting moves come out as one, measured from the Began position: 40 - 10 = 30.
    s.BeginFrame();
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{1, P::Moved, {10, 40}, {0, 30}}}));
    s.BeginFrame();
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{1, P::Ended, {10, 40}, {0, 0}}}));
    s.BeginFrame();
    EXPECT_EQ(s.TouchCount(), 0);

    // A tap within one frame, then the same finger again in the frame it ended.
    s.FeedTouch(2, P::Began, {5, 5});
    s.FeedTouch(2, P::Ended, {5, 5});
    EXPECT_EQ(Touches(s)[0].phase, P::Began);
    s.BeginFrame();
    EXPECT_EQ(Touches(s)[0].phase, P::Ended);
    // Finger 2 is still listed as Ended, so the new Began has to wait; replacing the entry now
    // would hide the lift from a reader that looks later in the frame.
    s.FeedTouch(2, P::Began, {7, 7});
    EXPECT_EQ(Touches(s)[0].phase, P::Ended);
    s.BeginFrame();
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{2, P::Began, {7, 7}, {0, 0}}}));
}

TEST(InputStateTest, TouchesKeepTheOrderTheyBeganInUpToTheLimit) {
    InputState s;
    s.BeginFrame();
    // The last two fingers find no room and are dropped, not queued: once finger 0 has gone, the
    // count below is one under the limit.
    for (int f = 0; f < InputState::kMaxTouches + 2; ++f) s.FeedTouch(f, P::Began, {float(f), 0});
    EXPECT_EQ(s.TouchCount(), InputState::kMaxTouches);
    s.BeginFrame();
    s.FeedTouch(0, P::Ended, {0, 0});
    s.FeedTouch(99, P::Moved, {1, 1});  // unknown finger: ignored
    s.BeginFrame();
    ASSERT_EQ(s.TouchCount(), InputState::kMaxTouches - 1);
    // Later touches move down one index when an earlier one goes, so only fingerId follows a
    // finger from frame to frame, not the index.
    EXPECT_EQ(s.GetTouch(0).fingerId, 1);
    s.FeedTouch(50, P::Began, {0, 0});
    EXPECT_EQ(s.GetTouch(InputState::kMaxTouches - 1).fingerId, 50);
}

TEST(InputStateTest, PrimaryMouseButtonIsTheFirstTouch) {
    InputState s;
    const int mouse = InputState::kMouseFingerId;
    s.BeginFrame();
    s.FeedMouseMove({50, 50});  // hovering: no touch
    EXPECT_EQ(s.TouchCount(), 0);
    EXPECT_EQ(s.MousePosition(), (Vec2{50, 50}));

    // The touch begins where the button went down, with no delta from the hover position (50, 50).
    s.FeedMouseButton(MouseButton::Left, true, {60, 60});
    EXPECT_TRUE(s.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{mouse, P::Began, {60, 60}, {0, 0}}}));

    s.BeginFrame();
    s.FeedMouseMove({60, 90});
    EXPECT_TRUE(s.GetMouseButton(MouseButton::Left));
    // Down marks the frame of the press alone, while GetMouseButton stays true as long as the
    // button is held.
    EXPECT_FALSE(s.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{mouse, P::Moved, {60, 90}, {0, 30}}}));

    s.BeginFrame();
    s.FeedMouseButton(MouseButton::Right, true, {60, 90});  // other buttons are no touch
    EXPECT_EQ(Touches(s)[0].phase, P::Stationary);
    // The mouse is already at this position, so no Moved frame is needed and the button and its
    // touch end at once.
    s.FeedMouseButton(MouseButton::Left, false, {60, 90});
    EXPECT_TRUE(s.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{mouse, P::Ended, {60, 90}, {0, 0}}}));
    s.BeginFrame();
    EXPECT_EQ(s.TouchCount(), 0);

    // Released somewhere else within the frame it moved: the move shows first, then the button
    // and the touch are released together.
    s.FeedMouseButton(MouseButton::Left, true, {0, 0});
    s.BeginFrame();
    // This release is 40 away from the press, so it is split into a move and a lift. The button
    // waits along with the touch, which keeps both reporting the release in the same frame. A
    // finger lifted at a new place is not split like this.
    s.FeedMouseButton(MouseButton::Left, false, {0, 40});
    EXPECT_FALSE(s.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{mouse, P::Moved, {0, 40}, {0, 40}}}));
    s.BeginFrame();
    EXPECT_TRUE(s.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(Touches(s), (std::vector<Seen>{{mouse, P::Ended, {0, 40}, {0, 0}}}));
    s.BeginFrame();
    EXPECT_EQ(s.TouchCount(), 0);

    // A click within one frame reads as press, then release, on the button and the touch alike.
    s.FeedMouseButton(MouseButton::Left, true, {1, 1});
    s.FeedMouseButton(MouseButton::Left, false, {1, 1});
    EXPECT_TRUE(s.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(Touches(s)[0].phase, P::Began);
    s.BeginFrame();
    EXPECT_TRUE(s.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(Touches(s)[0].phase, P::Ended);

    s.BeginFrame();
    // With emulation off the button still reads as held; just the touch is left out. The earlier
    // touch went with the BeginFrame above, so the count starts from 0.
    s.SetMouseEmulatesTouch(false);
    s.FeedMouseButton(MouseButton::Left, true, {1, 1});
    EXPECT_TRUE(s.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(s.TouchCount(), 0);
}

TEST(InputStateTest, KeyPressedAndReleasedInOneFrameIsSeenAsPressThenRelease) {
    InputState s;
    s.BeginFrame();
    s.FeedKey(Key::Space, true);
    // The release waits a frame, so GetKey below is true although the key is already up again.
    // Without the wait, code that polls once per frame would miss a quick tap.
    s.FeedKey(Key::Space, false);
    EXPECT_TRUE(s.GetKeyDown(Key::Space));
    EXPECT_TRUE(s.GetKey(Key::Space));
    EXPECT_FALSE(s.GetKeyUp(Key::Space));
    s.BeginFrame();
    EXPECT_FALSE(s.GetKeyDown(Key::Space));
    EXPECT_FALSE(s.GetKey(Key::Space));
    EXPECT_TRUE(s.GetKeyUp(Key::Space));
    s.BeginFrame();
    EXPECT_FALSE(s.GetKeyUp(Key::Space));

    // Down, up, down in one frame spreads over three frames; other keys are not held back.
    s.FeedKey(Key::P, true);
    s.FeedKey(Key::P, false);
    s.FeedKey(Key::P, true);
    s.FeedKey(Key::Tab, true);
    EXPECT_TRUE(s.GetKeyDown(Key::Tab));
    std::vector<std::pair<bool, bool>> seen;  // (down, up) per frame
    for (int frame = 0; frame < 3; ++frame) {
        // The P events went into the frame that is already open, so the first reading comes before
        // any BeginFrame.
        if (frame > 0) s.BeginFrame();
        seen.emplace_back(s.GetKeyDown(Key::P), s.GetKeyUp(Key::P));
    }
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}}));
    // The third event was a press, which leaves the key held for the repeat check that follows.
    EXPECT_TRUE(s.GetKey(Key::P));

    // Repeats of a held key are not new presses.
    s.BeginFrame();
    s.FeedKey(Key::P, true);
    EXPECT_FALSE(s.GetKeyDown(Key::P));
}

TEST(InputStateTest, AFloodOfEventsIsCollapsedRatherThanLeavingAKeyStuck) {
    InputState s;
    s.BeginFrame();
    // Presses and releases alternate, starting with a press at i = 0, for three times as many
    // events as the limit. The last index is 3 * limit - 1, which is odd for an even limit, so the
    // feed then ends with a release.
    for (int i = 0; i < 3 * InputState::kMaxPendingEvents; ++i) s.FeedKey(Key::Enter, i % 2 == 0);
    // Stops at the first frame that reads the key as up. The bound on frames makes a stuck key
    // fail the check below instead of looping for ever.
    for (int frame = 0; frame < 2 * InputState::kMaxPendingEvents && s.GetKey(Key::Enter); ++frame) s.BeginFrame();
    EXPECT_FALSE(s.GetKey(Key::Enter));
}

TEST(InputStateTest, NamedAxesFromKeysAndGamepad) {
    struct Case {
        std::vector<Key> keys;
        float padX, dpadX, padY;
        float horizontal, vertical, horizontalRaw;
    };
    // Each row gives the keys, stick X, d-pad X and stick Y, then the expected Horizontal,
    // Vertical and raw Horizontal. Outside the dead zone a stick value comes through unscaled, so
    // 0.6 stays 0.6, while the raw axis gives just its sign, 1.
    const Case cases[] = {
        {{}, 0, 0, 0, 0, 0, 0},
        {{Key::Right}, 0, 0, 0, 1, 0, 1},
        {{Key::A}, 0, 0, 0, -1, 0, -1},
        {{Key::Left, Key::D}, 0, 0, 0, 0, 0, 0},  // opposite keys cancel
        {{Key::W, Key::Up}, 0, 0, 0, 0, 1, 0},
        {{Key::S}, 0, 0, 0, 0, -1, 0},
        {{}, 0.1f, 0, -0.15f, 0, 0, 0},  // inside the dead zone
        {{}, 0.6f, 0, -0.7f, 0.6f, -0.7f, 1},
        {{}, 0.6f, -1, 0, -1, 0, -1},      // the d-pad wins over the stick
        {{Key::Right}, -0.9f, 0, 0, 1, 0, 1},  // a key wins over the gamepad
        {{}, 3.0f, 0, 0, 1, 0, 1},         // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case with " << c.keys.size() << " keys, pad " << c.padX);
        InputState s;
        s.BeginFrame();
        // Keys are fed before the sticks, so the row where a key wins shows that precedence does
        // not depend on which event came last.
        for (Key k : c.keys) s.FeedKey(k, true);
        s.FeedAxis(GamepadAxis::LeftStickX, c.padX);
        s.FeedAxis(GamepadAxis::DpadX, c.dpadX);
        s.FeedAxis(GamepadAxis::LeftStickY, c.padY);
        EXPECT_FLOAT_EQ(s.GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(s.GetAxis("Vertical"), c.vertical);
        EXPECT_FLOAT_EQ(s.GetAxisRaw("Horizontal"), c.horizontalRaw);
        // The table has no column for raw Vertical: it is the sign of the expected Vertical, so
        // -0.7 gives -1. This also covers lookup by enum instead of by name.
        EXPECT_FLOAT_EQ(s.GetAxisRaw(InputAxis::Vertical), c.vertical > 0 ? 1 : (c.vertical < 0 ? -1 : 0));
        // An unknown axis name reads as 0 and is not an error.
        EXPECT_EQ(s.GetAxis("Sideways"), 0.0f);
    }
}

// A reader that compares the axis with the previous frame (as keyboard-emulated swipes do) sees
// one change from 0 per press: a held key keeps its value every frame, and even a press released
// within one frame holds the axis for that frame.
TEST(InputStateTest, OneAxisChangePerKeyPressAcrossFrames) {
    InputState s;
    float previous = 0;
    int swipes = 0;
    // Runs one frame. The events are fed after BeginFrame, so they belong to the frame whose axis
    // is read next. The auto parameter lets each call pass a lambda of its own type.
    auto frame = [&](auto feed) {
        s.BeginFrame();
        feed();
        const float h = s.GetAxisRaw("Horizontal");
        // Counts just the step from 0 to a positive value. Without the test on previous, the ten
        // held frames below would add ten swipes.
        if (h > 0 && previous == 0) ++swipes;
        previous = h;
    };
    frame([&] { s.FeedKey(Key::Right, true); });
    for (int i = 0; i < 10; ++i) {
        frame([] {});
        EXPECT_EQ(previous, 1.0f);
    }
    frame([&] { s.FeedKey(Key::Right, false); });
    EXPECT_EQ(previous, 0.0f);
    EXPECT_EQ(swipes, 1);

    frame([&] {
        s.FeedKey(Key::D, true);
        s.FeedKey(Key::D, false);
    });
    EXPECT_EQ(previous, 1.0f);
    // The release that waited takes effect here with no new event, and brings the axis back to 0.
    frame([] {});
    EXPECT_EQ(previous, 0.0f);
    EXPECT_EQ(swipes, 2);
}

TEST(InputStateTest, NamedButtonsAndBackKey) {
    // Empty braces in a row mean that no key, or no gamepad button, is pressed.
    struct Case {
        std::optional<Key> key;
        std::optional<GamepadButton> pad;
        bool cancel, submit, pause, back;
    };
    // The back key is narrower than Cancel: Escape sets both, while gamepad B and Back set Cancel
    // alone.
    const Case cases[] = {
        {Key::Escape, {}, true, false, false, true},
        {{}, GamepadButton::B, true, false, false, false},
        {{}, GamepadButton::Back, true, false, false, false},
        {Key::Enter, {}, false, true, false, false},
        {Key::Space, {}, false, true, false, false},
        {{}, GamepadButton::A, false, true, false, false},
        {Key::P, {}, false, false, true, false},
        {{}, GamepadButton::Start, false, false, true, false},
        {Key::Q, {}, false, false, false, false},
    };
    for (const Case& c : cases) {
        InputState s;
        s.BeginFrame();
        if (c.key) s.FeedKey(*c.key, true);
        if (c.pad) s.FeedGamepadButton(*c.pad, true);
        EXPECT_EQ(s.GetButtonDown("Cancel"), c.cancel);
        EXPECT_EQ(s.GetButton(InputButton::Cancel), c.cancel);
        EXPECT_EQ(s.GetButtonDown("Submit"), c.submit);
        EXPECT_EQ(s.GetButtonDown("Pause"), c.pause);
        EXPECT_EQ(s.GetButton(InputButton::Pause), c.pause);
        EXPECT_EQ(s.IsBackKeyDown(), c.back);
        EXPECT_FALSE(s.GetButtonDown("NoSuchButton"));
        // The inputs are still held, so the false results below show that Down lasts a single
        // frame.
        s.BeginFrame();
        EXPECT_FALSE(s.GetButtonDown("Cancel"));
        EXPECT_FALSE(s.GetButtonDown("Pause"));
    }

    // Up only once every binding is released.
    InputState s;
    s.FeedKey(Key::Escape, true);
    s.FeedGamepadButton(GamepadButton::B, true);
    s.BeginFrame();
    s.FeedKey(Key::Escape, false);
    EXPECT_FALSE(s.GetButtonUp("Cancel"));
    s.BeginFrame();
    s.FeedGamepadButton(GamepadButton::B, false);
    EXPECT_TRUE(s.GetButtonUp("Cancel"));
    EXPECT_TRUE(s.GetButtonDown("Submit") == false);
}

TEST(InputStateTest, ReleaseAllLetsEverythingGo) {
    InputState s;
    s.BeginFrame();
    s.FeedKey(Key::Left, true);
    // The left button adds an emulated touch beside finger 4, which makes the two touches checked
    // below.
    s.FeedMouseButton(MouseButton::Left, true, {5, 5});
    s.FeedTouch(4, P::Began, {9, 9});
    s.FeedAxis(GamepadAxis::LeftStickX, 1);
    s.BeginFrame();
    // The touches finish as Canceled, not Ended, so a reader can tell an interrupted gesture from
    // a completed one.
    s.ReleaseAll();
    EXPECT_TRUE(s.GetKeyUp(Key::Left));
    EXPECT_TRUE(s.GetMouseButtonUp(MouseButton::Left));
    ASSERT_EQ(s.TouchCount(), 2);
    EXPECT_EQ(s.GetTouch(0).phase, P::Canceled);
    EXPECT_EQ(s.GetTouch(1).phase, P::Canceled);
    // Both sources have to be cleared. With just the key released, the stick's value of 1 would
    // show through.
    EXPECT_EQ(s.GetAxis("Horizontal"), 0.0f);
    s.BeginFrame();
    EXPECT_EQ(s.TouchCount(), 0);
}

TEST(InputStateTest, ScreenWheelAndCurrentState) {
    InputState s;
    EXPECT_EQ(s.ScreenWidth(), 1080);
    EXPECT_EQ(s.ScreenHeight(), 1920);
    s.SetScreenSize(540, 960);
    // Window y grows downwards and input y upwards, so y is flipped: 960 - 0 = 960 and 960 - 960 =
    // 0.
    EXPECT_EQ(s.FromWindowCoordinates(10, 0), (Vec2{10, 960}));
    EXPECT_EQ(s.FromWindowCoordinates(10, 960), (Vec2{10, 0}));

    s.FeedWheel({0, 1});
    // Wheel steps within a frame add up, 1 + 2 = 3, and BeginFrame sets them back to zero.
    s.FeedWheel({0, 2});
    EXPECT_EQ(s.MouseWheel(), (Vec2{0, 3}));
    s.BeginFrame();
    EXPECT_EQ(s.MouseWheel(), (Vec2{}));

    EXPECT_EQ(Input::ScreenWidth(), 1080);  // an idle state while the engine has set none
    InputState::SetCurrent(&s);
    // Fed after SetCurrent and still seen through Input, so the installed state is read in place
    // and not copied.
    s.FeedKey(Key::Escape, true);
    EXPECT_TRUE(Input::IsBackKeyDown());
    EXPECT_EQ(Input::ScreenWidth(), 540);
    // The state is a local object, so the current pointer must be reset before it is destroyed;
    // later Input calls would otherwise read a dead object.
    InputState::SetCurrent(nullptr);
    EXPECT_FALSE(Input::IsBackKeyDown());
}

TEST(InputStateTest, TypedTextLastsItsFrameAndIsCutAtACharacterBoundary) {
    InputState s;
    s.FeedText("ab");
    s.FeedText("\xc3\xa9");  // é
    // Text fed in pieces is joined within the frame: two bytes for "ab" and two for the accented
    // letter in UTF-8.
    EXPECT_EQ(s.TextEntered(), "ab\xc3\xa9");
    s.BeginFrame();
    EXPECT_EQ(s.TextEntered(), "");

    // Room for 63 bytes and then a two-byte character: the character is left out whole.
    s.FeedText(std::string(InputState::kMaxTextBytes - 1, 'x'));
    s.FeedText("\xc3\xa9");
    EXPECT_EQ(s.TextEntered().size(), static_cast<size_t>(InputState::kMaxTextBytes - 1));
    // The character left out took up no room, so "y" still fits in the last byte. After that the
    // buffer is full and "z" is dropped.
    s.FeedText("y");
    EXPECT_EQ(s.TextEntered().back(), 'y');
    s.FeedText("z");
    EXPECT_EQ(s.TextEntered().size(), static_cast<size_t>(InputState::kMaxTextBytes));
}

}  // namespace
}  // namespace engine
