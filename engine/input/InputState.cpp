/*
 * Turns key, mouse, touch and gamepad events into a state that holds still between frames, so that
 * a quick press and release show up in separate frames. Button and touch events go through Feed,
 * which applies an event at once or defers it when it conflicts with a change already shown this
 * frame or would overtake an earlier event of the same control. BeginFrame clears the one-frame
 * marks and replays the deferred events, so it must run before the new events of a frame are fed.
 * Wheel, text, mouse position and gamepad axes bypass the queue. Named buttons and axes are worked
 * out when they are read.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

InputState* gCurrent = nullptr;

InputState& IdleState() {
    static InputState idle;
    return idle;
}

// Bindings of the named buttons.
struct ButtonBinding {
    // Only the first `keyCount` keys and `padCount` pads are looked at; the rest of each array is
    // filler. Cancel lists Escape twice with a count of 1, so it is tested once.
    Key keys[2];
    int keyCount;
    GamepadButton pads[2];
    int padCount;
};

constexpr ButtonBinding kCancel{{Key::Escape, Key::Escape}, 1, {GamepadButton::B, GamepadButton::Back}, 2};
constexpr ButtonBinding kSubmit{{Key::Enter, Key::Space}, 2, {GamepadButton::A, GamepadButton::A}, 1};
constexpr ButtonBinding kPause{{Key::P, Key::P}, 1, {GamepadButton::Start, GamepadButton::Start}, 1};

const ButtonBinding& BindingOf(InputButton button) {
    switch (button) {
        case InputButton::Cancel: return kCancel;
        case InputButton::Submit: return kSubmit;
        case InputButton::Pause: return kPause;
    }
    return kCancel;
}

bool AxisFromName(std::string_view name, InputAxis& out) {
    if (name == "Horizontal") {
        out = InputAxis::Horizontal;
        return true;
    }
    if (name == "Vertical") {
        out = InputAxis::Vertical;
        return true;
    }
    return false;
}

bool ButtonFromName(std::string_view name, InputButton& out) {
    if (name == "Cancel") {
        out = InputButton::Cancel;
        return true;
    }
    if (name == "Submit") {
        out = InputButton::Submit;
        return true;
    }
    if (name == "Pause") {
        out = InputButton::Pause;
        return true;
    }
    return false;
}

bool IsEnded(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

InputState::InputState() = default;

// Without a current state, readers get a shared default one, so they need no null check.
InputState& InputState::Current() { return gCurrent ? *gCurrent : IdleState(); }

void InputState::SetCurrent(InputState* state) { gCurrent = state; }

void InputState::FeedText(std::string_view utf8) {
    size_t room = static_cast<size_t>(kMaxTextBytes - _textLength);
    if (utf8.size() > room) {
        // Cut before a continuation byte never splits a character.
        while (room > 0 && (static_cast<unsigned char>(utf8[room]) & 0xc0) == 0x80) --room;
        utf8 = utf8.substr(0, room);
    }
    std::memcpy(_text + _textLength, utf8.data(), utf8.size());
    _textLength += static_cast<int>(utf8.size());
}

void InputState::BeginFrame() {
    constexpr uint8_t kTransient = kWentDown | kWentUp;
    for (uint8_t& f : _keys) f &= static_cast<uint8_t>(~kTransient);
    for (uint8_t& f : _mouse) f &= static_cast<uint8_t>(~kTransient);
    for (uint8_t& f : _pad) f &= static_cast<uint8_t>(~kTransient);
    _wheel = {};
    _textLength = 0;

    int kept = 0;
    for (int i = 0; i < _touchCount; ++i) {
        if (IsEnded(_touches[i].phase)) continue;
        // Closes the gaps left by ended touches, which have now been visible for their frame.
        // `kept` never passes `i`, so no unread touch is overwritten. Indices can shift here; the
        // finger id is what stays with a touch.
        Touch& t = _touches[kept++];
        t = _touches[i];
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    _touchCount = kept;

    // Replay what waited, in order; whatever still conflicts waits again.
    const int waiting = _pendingCount;
    // Copied out because Feed may defer into `_pending` again. If a key goes down, up and down
    // within one frame, that frame shows the first press, the next one the release, and the one
    // after it the second press.
    for (int i = 0; i < waiting; ++i) _replay[i] = _pending[i];
    _pendingCount = 0;
    for (int i = 0; i < waiting; ++i) Feed(_replay[i]);
}

void InputState::FeedKey(Key key, bool down) {
    // The code later indexes the flag arrays unchecked, so values out of range must stop here.
    if (key >= Key::Count) return;
    Event e;
    e.source = Source::Key;
    e.code = static_cast<uint8_t>(key);
    e.down = down;
    Feed(e);
}

void InputState::FeedMouseButton(MouseButton button, bool down, Vec2 position) {
    if (button >= MouseButton::Count) return;
    FeedMouseMove(position);
    Event e;
    e.source = Source::Mouse;
    e.code = static_cast<uint8_t>(button);
    e.down = down;
    if (button == MouseButton::Left && _mouseEmulatesTouch) {
        // The touch goes first and the button follows it, so the two change in the same frame.
        FeedTouch(kMouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, position);
        // Makes the button wait whenever its touch waits. If a click is released some distance
        // away in the frame it began, the next frame shows the touch moved, and the frame after
        // that shows touch and button ending together.
        e.followsMouseTouch = true;
    }
    Feed(e);
}

void InputState::FeedMouseMove(Vec2 position) {
    _mousePosition = position;
    // A move without the emulated touch (button up) is ignored by the touch path.
    if (_mouseEmulatesTouch) FeedTouch(kMouseFingerId, TouchPhase::Moved, position);
}

void InputState::FeedWheel(Vec2 delta) { _wheel += delta; }

void InputState::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    if (phase == TouchPhase::Stationary) return;
    Event e;
    e.source = Source::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    Feed(e);
}

void InputState::FeedGamepadButton(GamepadButton button, bool down) {
    if (button >= GamepadButton::Count) return;
    Event e;
    e.source = Source::Pad;
    e.code = static_cast<uint8_t>(button);
    e.down = down;
    Feed(e);
}

void InputState::FeedAxis(GamepadAxis axis, float value) {
    // Clamping would let NaN through, hence the check for finite values. An axis is a level with
    // no press or release to preserve, so the latest value simply wins: 1.5 is stored as 1.
    if (axis >= GamepadAxis::Count || !std::isfinite(value)) return;
    _padAxes[Index(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void InputState::ReleaseAll() {
    // Touches first: the emulated mouse touch is then cancelled rather than ended.
    for (int i = 0; i < _touchCount; ++i) {
        if (!IsEnded(_touches[i].phase)) FeedTouch(_touches[i].fingerId, TouchPhase::Canceled, _touches[i].position);
    }
    for (int k = 0; k < kKeyCount; ++k) {
        if (Has(_keys[k], kHeld)) FeedKey(static_cast<Key>(k), false);
    }
    for (int b = 0; b < kMouseButtonCount; ++b) {
        // Releasing the left button also feeds an Ended touch, which has no effect once the touch
        // has been cancelled. These releases go through Feed, so a button pressed this frame shows
        // its release in the next.
        if (Has(_mouse[b], kHeld)) FeedMouseButton(static_cast<MouseButton>(b), false, _mousePosition);
    }
    for (int b = 0; b < kGamepadButtonCount; ++b) {
        if (Has(_pad[b], kHeld)) FeedGamepadButton(static_cast<GamepadButton>(b), false);
    }
    for (float& v : _padAxes) v = 0;
}

void InputState::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    _screenWidth = width;
    _screenHeight = height;
}

const Touch& InputState::GetTouch(int index) const {
    static const Touch kNoTouch{0, {}, {}, TouchPhase::Canceled};
    return index >= 0 && index < _touchCount ? _touches[index] : kNoTouch;
}

void InputState::Feed(const Event& e) {
    // Pending events are checked first: applying a new event while an older one of the same key,
    // button or finger waits would reverse their order.
    if (HasPending(e) || (e.followsMouseTouch && HasPendingTouch(kMouseFingerId)) || !TryApply(e, false)) Defer(e);
}

bool InputState::HasPending(const Event& e) const {
    if (e.source == Source::Touch) return HasPendingTouch(e.fingerId);
    for (int i = 0; i < _pendingCount; ++i) {
        if (_pending[i].source == e.source && _pending[i].code == e.code) return true;
    }
    return false;
}

bool InputState::HasPendingTouch(int fingerId) const {
    for (int i = 0; i < _pendingCount; ++i) {
        if (_pending[i].source == Source::Touch && _pending[i].fingerId == fingerId) return true;
    }
    return false;
}

void InputState::Defer(const Event& e) {
    // Successive moves of one finger merge into its newest waiting event, which saves queue space.
    // The search stops at any other phase, since merging past a Began or Ended would reorder the
    // touch. No distance is lost, because the delta is computed when the move is applied.
    if (e.source == Source::Touch && e.phase == TouchPhase::Moved) {
        for (int i = _pendingCount - 1; i >= 0; --i) {
            Event& p = _pending[i];
            if (p.source != Source::Touch || p.fingerId != e.fingerId) continue;
            if (p.phase == TouchPhase::Moved) {
                p.position = e.position;
                return;
            }
            break;
        }
    }
    if (_pendingCount == kMaxPendingEvents) {
        // Far more than a player makes in a frame: apply everything now rather than drop a release.
        for (int i = 0; i < _pendingCount; ++i) TryApply(_pending[i], true);
        _pendingCount = 0;
        // The queue is empty now, so if the event still conflicts it takes the first slot.
        if (TryApply(e, false)) return;
    }
    _pending[_pendingCount++] = e;
}

// True means the event is dealt with, which includes events that are ignored; false means it
// conflicts with this frame and must wait. With `force` it does not return false.
bool InputState::TryApply(const Event& e, bool force) {
    switch (e.source) {
        case Source::Key: return TryApplyButton(_keys[e.code], e.down, force);
        case Source::Mouse: return TryApplyButton(_mouse[e.code], e.down, force);
        case Source::Pad: return TryApplyButton(_pad[e.code], e.down, force);
        case Source::Touch: return TryApplyTouch(e, force);
    }
    return true;
}

bool InputState::TryApplyButton(uint8_t& flags, bool down, bool force) {
    if (down) {
        if (Has(flags, kHeld)) return true;  // key repeat: already down
        // A press waits behind a release shown this frame, and below a release waits behind a
        // press. Otherwise a tap shorter than a frame would never read as held.
        if (Has(flags, kWentUp) && !force) return false;
        flags |= kHeld | kWentDown;
    } else {
        if (!Has(flags, kHeld)) return true;
        if (Has(flags, kWentDown) && !force) return false;
        flags = static_cast<uint8_t>((flags & ~kHeld) | kWentUp);
    }
    return true;
}

bool InputState::TryApplyTouch(const Event& e, bool force) {
    const int slot = FindTouch(e.fingerId);
    Touch* t = slot >= 0 ? &_touches[slot] : nullptr;
    const bool active = t && !IsEnded(t->phase);

    if (e.phase == TouchPhase::Began && !active) {
        if (t) {
            // The same finger ended this frame: the new touch starts next frame.
            if (!force) return false;
            *t = Touch{e.fingerId, e.position, {}, TouchPhase::Began};
            return true;
        }
        // Counts as handled, so it is not retried. Later events of that finger find no touch and
        // are ignored too, until it begins again.
        if (_touchCount == kMaxTouches) return true;  // more fingers than tracked: ignored
        _touches[_touchCount++] = Touch{e.fingerId, e.position, {}, TouchPhase::Began};
        return true;
    }

    // Began on a finger already down is a move; Moved, Ended and Canceled need a live touch.
    if (!active) return true;
    // A touch that began this frame shows Began until the next one; one that moved this frame
    // may move on (the moves merge) but ends only in the next one.
    const bool ends = IsEnded(e.phase);
    if (!force && (t->phase == TouchPhase::Began || (ends && t->phase == TouchPhase::Moved))) return false;
    // Measured from the last applied position and summed, so moves from 0 to 3 and then to 5 in
    // one frame give 3 + 2 = 5.
    const Vec2 delta = e.position - t->position;
    t->deltaPosition += delta;
    t->position = e.position;
    if (ends) {
        t->phase = e.phase;
    } else if (t->phase != TouchPhase::Began && delta != Vec2{}) {
        // A move to the same position leaves the touch Stationary, so an end arriving in the same
        // frame need not wait.
        t->phase = TouchPhase::Moved;
    }
    return true;
}

int InputState::FindTouch(int fingerId) const {
    for (int i = 0; i < _touchCount; ++i) {
        if (_touches[i].fingerId == fingerId) return i;
    }
    return -1;
}

float InputState::KeyAxis(InputAxis axis) const {
    const bool horizontal = axis == InputAxis::Horizontal;
    const bool plus = horizontal ? GetKey(Key::Right) || GetKey(Key::D) : GetKey(Key::Up) || GetKey(Key::W);
    const bool minus = horizontal ? GetKey(Key::Left) || GetKey(Key::A) : GetKey(Key::Down) || GetKey(Key::S);
    // Opposite keys cancel out, 1 - 1 = 0, while two keys for the same direction still give 1.
    return static_cast<float>(plus) - static_cast<float>(minus);
}

float InputState::PadAxis(InputAxis axis) const {
    const bool horizontal = axis == InputAxis::Horizontal;
    const float dpad = _padAxes[Index(horizontal ? GamepadAxis::DpadX : GamepadAxis::DpadY)];
    const float stick = _padAxes[Index(horizontal ? GamepadAxis::LeftStickX : GamepadAxis::LeftStickY)];
    // The d-pad wins once it is past the dead zone; otherwise the stick decides. Values past the
    // zone are returned as they are, not rescaled from its edge.
    const float value = std::fabs(dpad) > kAxisDeadZone ? dpad : stick;
    return std::fabs(value) > kAxisDeadZone ? value : 0.0f;
}

float InputState::GetAxis(InputAxis axis) const {
    const float keys = KeyAxis(axis);
    // Opposite keys held together also read as 0 here, so the gamepad takes over.
    return keys != 0 ? keys : PadAxis(axis);
}

float InputState::GetAxisRaw(InputAxis axis) const {
    const float v = GetAxis(axis);
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

float InputState::GetAxis(std::string_view name) const {
    InputAxis axis;
    return AxisFromName(name, axis) ? GetAxis(axis) : 0.0f;
}

float InputState::GetAxisRaw(std::string_view name) const {
    InputAxis axis;
    return AxisFromName(name, axis) ? GetAxisRaw(axis) : 0.0f;
}

template <typename Pred>
bool InputState::AnyBinding(InputButton button, Pred pred) const {
    const ButtonBinding& b = BindingOf(button);
    for (int i = 0; i < b.keyCount; ++i) {
        if (pred(_keys[Index(b.keys[i])])) return true;
    }
    for (int i = 0; i < b.padCount; ++i) {
        if (pred(_pad[Index(b.pads[i])])) return true;
    }
    return false;
}

bool InputState::GetButton(InputButton button) const {
    return AnyBinding(button, [](uint8_t f) { return Has(f, kHeld); });
}

bool InputState::GetButtonDown(InputButton button) const {
    // Looks at each binding on its own: pressing Space while Enter is held reports Submit as going
    // down again.
    return AnyBinding(button, [](uint8_t f) { return Has(f, kWentDown); });
}

bool InputState::GetButtonUp(InputButton button) const {
    // The button is up only when its last held binding is let go. Releasing Enter while Space is
    // held reports nothing; releasing Space afterwards reports the up.
    return !GetButton(button) && AnyBinding(button, [](uint8_t f) { return Has(f, kWentUp); });
}

bool InputState::GetButton(std::string_view name) const {
    InputButton b;
    // An unknown name leaves `b` unset, and the short circuit keeps it from being read.
    return ButtonFromName(name, b) && GetButton(b);
}

bool InputState::GetButtonDown(std::string_view name) const {
    InputButton b;
    return ButtonFromName(name, b) && GetButtonDown(b);
}

bool InputState::GetButtonUp(std::string_view name) const {
    InputButton b;
    return ButtonFromName(name, b) && GetButtonUp(b);
}

}  // namespace engine
