#pragma once
// An input source that plays a script: taps, swipes, key presses and holds, mouse and gamepad
// events, each at a frame or a time. Tests drive the game through it, and the autopilot adds
// events on the fly (a synthetic swipe when it decides to change lanes), so both use the same
// input path a player's fingers do.
//
// Frames are counted by the script itself: its first Pump is frame 0. Times come from the clock
// given at construction (the engine passes its game clock), read once per Pump; an event at time
// t plays at the first Pump whose clock reads t or later. Without a clock the time is
// frames / 60, the headless frame rate. When::Now() means the next Pump. Gestures keep their
// shape from the frame they start in: a swipe over 3 frames anchored at a time spans the 3
// frames after that time is reached. An event whose frame has already passed plays at the next
// Pump. Events of the same frame play in the order they were added.
//
// Touch gestures each get a new finger id (0, 1, 2, ...), so overlapping gestures are
// independent fingers. The script does not judge the events; InputState applies its usual
// frame rules to them.
//
// Allocation: events live in a vector reserved up front; adding more than it holds grows it
// once, pumping never allocates.

#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/util/InplaceFunction.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class ScriptedInput final : public InputSource {
public:
    using Clock = InplaceFunction<double()>;

    class When {
    public:
        static When Frame(uint64_t frame) { return When(Anchor::Frame, frame, 0); }
        static When Time(double seconds) { return When(Anchor::Time, 0, seconds); }
        // The next Pump, or `framesLater` frames after it.
        static When Now(uint64_t framesLater = 0) { return When(Anchor::FromNow, framesLater, 0); }

    private:
        friend class ScriptedInput;
        enum class Anchor : uint8_t { Frame, Time, FromNow };
        When(Anchor anchor, uint64_t frame, double time) : _anchor(anchor), _frame(frame), _time(time) {}
        Anchor _anchor;
        uint64_t _frame;
        double _time;
    };

    explicit ScriptedInput(Clock clock = {});

    ScriptedInput& KeyDown(When when, Key key);
    ScriptedInput& KeyUp(When when, Key key);
    // Down, then up the next frame.
    ScriptedInput& Press(When when, Key key) { return Hold(when, key, 1); }
    // Down for `frames` frames (at least 1), then up.
    ScriptedInput& Hold(When when, Key key, int frames);

    // A finger down at `position`, lifted the next frame.
    ScriptedInput& Tap(When when, Vec2 position);
    // A finger down at `from`, moving in equal steps over `frames` frames (at least 1) to reach
    // `to`, lifted at `to` the frame after.
    ScriptedInput& Swipe(When when, Vec2 from, Vec2 to, int frames);
    // One raw touch event, for fingers a test manages itself.
    ScriptedInput& TouchEvent(When when, int fingerId, TouchPhase phase, Vec2 position);

    ScriptedInput& MouseButtonEvent(When when, MouseButton button, bool down, Vec2 position);
    ScriptedInput& MouseMove(When when, Vec2 position);
    ScriptedInput& GamepadButtonEvent(When when, GamepadButton button, bool down);
    ScriptedInput& GamepadAxisValue(When when, GamepadAxis axis, float value);
    // Typed text (UTF-8), one character per frame as a keyboard gives it.
    ScriptedInput& Type(When when, std::string_view text);

    // Drops every event not played yet.
    void Clear() { _items.clear(); }

    void Pump(InputState& state) override;

    // Pumps done so far; the next Pump is this frame.
    uint64_t Frame() const { return _frame; }
    // Nothing left to play.
    bool IsIdle() const { return _items.empty(); }

private:
    enum class Kind : uint8_t { Key, Touch, MouseButton, MouseMove, PadButton, PadAxis, Text };

    struct Action {
        Kind kind = Kind::Key;
        uint8_t code = 0;
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        int fingerId = 0;
        Vec2 position{};
        float value = 0;
        char text[4] = {};  // one UTF-8 character
        uint8_t textLength = 0;
    };

    struct Item {
        bool resolved = false;  // the anchor's frame is known
        bool played = false;
        uint64_t anchorFrame = 0;
        double anchorTime = 0;
        uint64_t offset = 0;  // frames after the anchor
        uint64_t sequence = 0;
        Action action;

        uint64_t FrameToPlay() const { return anchorFrame + offset; }
    };

    static Action TouchAction(int fingerId, TouchPhase phase, Vec2 position);
    void Add(const When& when, uint64_t offset, const Action& action);
    void Play(InputState& state, const Action& action) const;
    double Now() const;

    Clock _clock;
    std::vector<Item> _items;
    uint64_t _frame = 0;
    uint64_t _nextSequence = 0;
    int _nextFingerId = 0;
};

}  // namespace engine
