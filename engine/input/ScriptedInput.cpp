/*
 * Turns scripted gestures into timed items and feeds them to an InputState. The builder calls
 * break each gesture into single actions and queue them through Add, all of one gesture sharing an
 * anchor and differing in their offset from it. Pump, meant to run once per frame, fixes the frame
 * of anchors whose time has come, plays what is due, removes it and advances the frame counter.
 * That counter also gives the time when there is no clock, so it moves on only with Pump.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

namespace {

constexpr double kDefaultFrameTime = 1.0 / 60.0;
// Clock readings are sums of frame times; a time written as 0.5 must not miss the frame whose
// clock reads 0.49999999.
constexpr double kTimeTolerance = 1e-9;
constexpr size_t kReservedEvents = 256;

}  // namespace

ScriptedInput::ScriptedInput(Clock clock) : _clock(std::move(clock)) { _items.reserve(kReservedEvents); }

// Without a clock, frame 30 reads 0.5, so an event at that time plays in the 31st Pump.
double ScriptedInput::Now() const { return _clock ? _clock() : static_cast<double>(_frame) * kDefaultFrameTime; }

ScriptedInput::Action ScriptedInput::TouchAction(int fingerId, TouchPhase phase, Vec2 position) {
    return Action{.kind = Kind::Touch, .phase = phase, .fingerId = fingerId, .position = position};
}

// The sequence number records the order of adding and breaks ties between items due in the same
// frame.
void ScriptedInput::Add(const When& when, uint64_t offset, const Action& action) {
    Item item;
    item.anchorTime = when._time;
    item.offset = offset;
    item.sequence = _nextSequence++;
    item.action = action;
    // A time becomes a frame when the clock reaches it; frames are known now.
    item.resolved = when._anchor != When::Anchor::Time;
    // _frame is already the index of the next Pump, so Now(0) needs no extra 1. For a time anchor
    // this value is a placeholder that Pump overwrites.
    item.anchorFrame = when._anchor == When::Anchor::FromNow ? _frame + when._frame : when._frame;
    _items.push_back(item);
}

ScriptedInput& ScriptedInput::KeyDown(When when, Key key) {
    Add(when, 0, Action{.kind = Kind::Key, .code = static_cast<uint8_t>(key), .down = true});
    return *this;
}

ScriptedInput& ScriptedInput::KeyUp(When when, Key key) {
    Add(when, 0, Action{.kind = Kind::Key, .code = static_cast<uint8_t>(key), .down = false});
    return *this;
}

ScriptedInput& ScriptedInput::Hold(When when, Key key, int frames) {
    Add(when, 0, Action{.kind = Kind::Key, .code = static_cast<uint8_t>(key), .down = true});
    // The minimum of 1 keeps the release at least one frame after the press, and keeps a negative
    // count from turning into a huge unsigned offset.
    Add(when, static_cast<uint64_t>(std::max(frames, 1)), Action{.kind = Kind::Key, .code = static_cast<uint8_t>(key), .down = false});
    return *this;
}

ScriptedInput& ScriptedInput::Tap(When when, Vec2 position) {
    const int finger = _nextFingerId++;
    Add(when, 0, TouchAction(finger, TouchPhase::Began, position));
    Add(when, 1, TouchAction(finger, TouchPhase::Ended, position));
    return *this;
}

ScriptedInput& ScriptedInput::Swipe(When when, Vec2 from, Vec2 to, int frames) {
    const int finger = _nextFingerId++;
    const int steps = std::max(frames, 1);
    Add(when, 0, TouchAction(finger, TouchPhase::Began, from));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // With 3 frames from x 0 to x 300, the moves land on 100, 200 and 300 at offsets 1 to 3,
        // and the lift follows at offset 4. The last step uses `to` itself, so rounding can't
        // leave the finger slightly off.
        const Vec2 at = i == steps ? to : from + (to - from) * t;
        Add(when, static_cast<uint64_t>(i), TouchAction(finger, TouchPhase::Moved, at));
    }
    Add(when, static_cast<uint64_t>(steps + 1), TouchAction(finger, TouchPhase::Ended, to));
    return *this;
}

// The caller's id is used as it is and does not advance _nextFingerId, so it should differ from
// the ids of gestures still in progress.
ScriptedInput& ScriptedInput::TouchEvent(When when, int fingerId, TouchPhase phase, Vec2 position) {
    Add(when, 0, TouchAction(fingerId, phase, position));
    return *this;
}

ScriptedInput& ScriptedInput::MouseButtonEvent(When when, MouseButton button, bool down, Vec2 position) {
    Add(when, 0, Action{.kind = Kind::MouseButton, .code = static_cast<uint8_t>(button), .down = down, .position = position});
    return *this;
}

ScriptedInput& ScriptedInput::MouseMove(When when, Vec2 position) {
    Add(when, 0, Action{.kind = Kind::MouseMove, .position = position});
    return *this;
}

ScriptedInput& ScriptedInput::GamepadButtonEvent(When when, GamepadButton button, bool down) {
    Add(when, 0, Action{.kind = Kind::PadButton, .code = static_cast<uint8_t>(button), .down = down});
    return *this;
}

ScriptedInput& ScriptedInput::GamepadAxisValue(When when, GamepadAxis axis, float value) {
    Add(when, 0, Action{.kind = Kind::PadAxis, .code = static_cast<uint8_t>(axis), .value = value});
    return *this;
}

// Splits the text into characters by taking a first byte and up to three continuation bytes
// (10xxxxxx). "aé" is the bytes 61 c3 a9, which gives one action of 1 byte and, a frame later, one
// of 2. The limit of 4 matches the size of Action::text. Empty text adds nothing.
ScriptedInput& ScriptedInput::Type(When when, std::string_view text) {
    uint64_t frame = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        while (i + length < text.size() && length < 4 && (static_cast<unsigned char>(text[i + length]) & 0xc0) == 0x80) ++length;
        Action action{.kind = Kind::Text};
        for (size_t k = 0; k < length; ++k) action.text[k] = text[i + k];
        action.textLength = static_cast<uint8_t>(length);
        Add(when, frame++, action);
        i += length;
    }
    return *this;
}

// The kind decides which fields count and which enum `code` is cast back to.
void ScriptedInput::Play(InputState& state, const Action& a) const {
    switch (a.kind) {
        case Kind::Key: state.FeedKey(static_cast<Key>(a.code), a.down); break;
        case Kind::Touch: state.FeedTouch(a.fingerId, a.phase, a.position); break;
        case Kind::MouseButton: state.FeedMouseButton(static_cast<MouseButton>(a.code), a.down, a.position); break;
        case Kind::MouseMove: state.FeedMouseMove(a.position); break;
        case Kind::PadButton: state.FeedGamepadButton(static_cast<GamepadButton>(a.code), a.down); break;
        case Kind::PadAxis: state.FeedAxis(static_cast<GamepadAxis>(a.code), a.value); break;
        case Kind::Text: state.FeedText(std::string_view(a.text, a.textLength)); break;
    }
}

void ScriptedInput::Pump(InputState& state) {
    const uint64_t frame = _frame;
    const double now = Now();
    for (Item& item : _items) {
        // An anchor is resolved once and then stays put. The items of one gesture carry the same
        // time, so they resolve in the same Pump and keep their spacing even if the clock later
        // jumps.
        if (!item.resolved && now + kTimeTolerance >= item.anchorTime) {
            item.resolved = true;
            item.anchorFrame = frame;
        }
    }

    // Play what is due: earliest frame first, then in the order added.
    for (;;) {
        // Each pass picks the earliest unplayed item, so overdue ones go first: at frame 3, an
        // item for frame 2 precedes one for frame 3 even if it was added later.
        Item* next = nullptr;
        for (Item& item : _items) {
            if (item.played || !item.resolved || item.FrameToPlay() > frame) continue;
            if (!next || item.FrameToPlay() < next->FrameToPlay() ||
                (item.FrameToPlay() == next->FrameToPlay() && item.sequence < next->sequence)) {
                next = &item;
            }
        }
        if (!next) break;
        Play(state, next->action);
        // Only marked here, and erased together after the loop, so the vector is not shifted for
        // each item played.
        next->played = true;
    }
    std::erase_if(_items, [](const Item& item) { return item.played; });
    ++_frame;
}

}  // namespace engine
