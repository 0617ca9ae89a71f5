#pragma once
// The input of one frame as the game reads it: touches, the pointer (mouse), keys, the named axes
// and buttons, the back key and the screen size. Sources (the desktop window, a script, the
// autopilot) feed raw events into it; the game only reads.
//
// Coordinates: pixels with the origin at the bottom-left of the screen and y growing upwards, so
// a finger moving up has a positive delta y. Positions are fed in these coordinates too; a window
// whose y grows downwards converts with FromWindowCoordinates.
//
// Frame semantics. BeginFrame() runs once at the start of each frame, before that frame's events
// are fed. It clears the went-down / went-up flags and the wheel, turns every remaining touch
// Stationary (a touch that moves during the frame becomes Moved), and drops the touches that
// ended or were cancelled in the previous frame. Events fed afterwards apply at once.
//
// One transition per frame. Each key, mouse button, gamepad button and finger makes at most one
// transition per frame (down, up; a finger's Began, Moved, Ended or Canceled); a later
// conflicting event waits, in order, for the following frames. So a key pressed and released
// within one frame reads as down (GetKeyDown and GetKey true) in that frame and as released
// (GetKeyUp) in the next; a tap within one frame reads Began, then Ended; a finger that begins
// and moves within one frame reads Began at the first position, then Moved; a finger that moves
// and lifts within one frame reads Moved, then Ended. Several moves in one frame merge into one
// Moved with their summed delta. Nothing is lost: a key is held for at least one frame, so the
// named axes see every press, and the last movement of a fast swipe is seen as a move. If more
// than kMaxPendingEvents events wait at once, they are all applied at once instead (collapsing
// their frames) rather than dropped, so no key is left stuck.
//
// The mouse as the first touch: while the primary button is held the mouse is also a touch with
// finger id kMouseFingerId (Began on press, Moved while dragged, Ended on release), so touch code
// works on the desktop. The button and its touch change in the same frame (when the touch has
// to wait, the button waits with it). Turn it off with SetMouseEmulatesTouch(false) where real
// touches come in (and keep the window from also turning touches into mouse events).
//
// Named axes, each in -1..1 (right and up positive):
//   "Horizontal": Right arrow or D = +1, Left arrow or A = -1 (both = 0); when no key says
//                 otherwise, the gamepad d-pad x, else the left stick x.
//   "Vertical":   Up arrow or W = +1, Down arrow or S = -1; else the d-pad y, else the stick y.
// Keys give -1, 0 or +1 at once, without smoothing (nothing in the game wants a ramp); a gamepad
// value inside the dead zone (kAxisDeadZone) reads 0. GetAxisRaw is the sign of GetAxis.
// Named buttons: "Cancel" = Escape, gamepad B or gamepad Back; "Submit" = Enter, Space or
// gamepad A; "Pause" = P or gamepad Start, the desktop's pause key for a screen that pauses. The
// device back key is Escape (IsBackKeyDown).
//
// Text typed in a frame (the window's text events, already composed by the system's keyboard
// layout, UTF-8) is kept for that frame only and read by the focused text field. It is not
// tied to key transitions: a letter typed reads as text and, separately, as its key. At most
// kMaxTextBytes are kept per frame; more is cut at a character boundary.
//
// No allocation after construction: touches, waiting events and typed text live in fixed arrays.
// Main thread only.

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {

enum class InputAxis : uint8_t { Horizontal, Vertical };
enum class InputButton : uint8_t { Cancel, Submit, Pause };

class InputState {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxPendingEvents = 64;
    static constexpr int kMouseFingerId = -1;
    static constexpr float kAxisDeadZone = 0.2f;
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;
    static constexpr int kMaxTextBytes = 64;

    InputState();

    // The state the game reads; the engine sets the one it owns. Without one, an idle state.
    static InputState& Current();
    static void SetCurrent(InputState* state);

    // --- Frame -------------------------------------------------------------------------------
    void BeginFrame();

    // --- Feeding (sources only) --------------------------------------------------------------
    void FeedKey(Key key, bool down);
    // `position` is where the pointer was when the button changed.
    void FeedMouseButton(MouseButton button, bool down, Vec2 position);
    void FeedMouseMove(Vec2 position);
    // Scroll amount in this frame, added up; positive y scrolls up.
    void FeedWheel(Vec2 delta);
    // Began, Moved, Ended or Canceled; Stationary is what a touch is without events.
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
    void FeedGamepadButton(GamepadButton button, bool down);
    void FeedAxis(GamepadAxis axis, float value);
    // Typed text (UTF-8), added to this frame's.
    void FeedText(std::string_view utf8);
    // Everything let go at once (the window lost focus): keys and buttons go up, touches are
    // cancelled, gamepad axes return to 0.
    void ReleaseAll();

    void SetScreenSize(int width, int height);
    void SetMouseEmulatesTouch(bool enabled) { _mouseEmulatesTouch = enabled; }
    bool MouseEmulatesTouch() const { return _mouseEmulatesTouch; }
    // Converts window coordinates (origin top-left, y down) to this state's coordinates.
    Vec2 FromWindowCoordinates(float x, float y) const { return {x, static_cast<float>(_screenHeight) - y}; }

    // --- Reading -----------------------------------------------------------------------------
    int TouchCount() const { return _touchCount; }
    // Touches in the order they began. `index` must be below TouchCount(); otherwise a cancelled
    // touch at the origin.
    const Touch& GetTouch(int index) const;

    Vec2 MousePosition() const { return _mousePosition; }
    bool GetMouseButton(MouseButton button) const { return Has(_mouse[Index(button)], kHeld); }
    bool GetMouseButtonDown(MouseButton button) const { return Has(_mouse[Index(button)], kWentDown); }
    bool GetMouseButtonUp(MouseButton button) const { return Has(_mouse[Index(button)], kWentUp); }
    Vec2 MouseWheel() const { return _wheel; }
    // The text typed in this frame.
    std::string_view TextEntered() const { return {_text, static_cast<size_t>(_textLength)}; }

    bool GetKey(Key key) const { return Has(_keys[Index(key)], kHeld); }
    bool GetKeyDown(Key key) const { return Has(_keys[Index(key)], kWentDown); }
    bool GetKeyUp(Key key) const { return Has(_keys[Index(key)], kWentUp); }
    bool IsBackKeyDown() const { return GetKeyDown(Key::Escape); }

    bool GetGamepadButton(GamepadButton button) const { return Has(_pad[Index(button)], kHeld); }
    float GamepadAxisValue(GamepadAxis axis) const { return _padAxes[Index(axis)]; }

    float GetAxis(InputAxis axis) const;
    float GetAxisRaw(InputAxis axis) const;
    // By name ("Horizontal", "Vertical"); an unknown name reads 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    bool GetButton(InputButton button) const;
    bool GetButtonDown(InputButton button) const;
    // Went up this frame and no other binding of the button is still held.
    bool GetButtonUp(InputButton button) const;
    // By name ("Cancel", "Submit"); an unknown name reads false.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

private:
    enum Flag : uint8_t { kHeld = 1, kWentDown = 2, kWentUp = 4 };
    enum class Source : uint8_t { Key, Mouse, Pad, Touch };

    struct Event {
        Source source = Source::Key;
        uint8_t code = 0;  // key, mouse button or gamepad button
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        int fingerId = 0;
        Vec2 position;
        bool followsMouseTouch = false;  // the primary button: waits while its touch waits
    };

    template <typename E>
    static constexpr int Index(E e) { return static_cast<int>(e); }
    static constexpr bool Has(uint8_t flags, Flag f) { return (flags & f) != 0; }

    void Feed(const Event& e);
    bool HasPending(const Event& e) const;
    bool HasPendingTouch(int fingerId) const;
    void Defer(const Event& e);
    // Applies `e` unless it conflicts with a transition made this frame (then false); `force`
    // applies it anyway.
    bool TryApply(const Event& e, bool force);
    bool TryApplyButton(uint8_t& flags, bool down, bool force);
    bool TryApplyTouch(const Event& e, bool force);
    int FindTouch(int fingerId) const;
    float KeyAxis(InputAxis axis) const;
    float PadAxis(InputAxis axis) const;
    template <typename Pred>
    bool AnyBinding(InputButton button, Pred pred) const;

    uint8_t _keys[kKeyCount] = {};
    uint8_t _mouse[kMouseButtonCount] = {};
    uint8_t _pad[kGamepadButtonCount] = {};
    float _padAxes[kGamepadAxisCount] = {};
    Vec2 _mousePosition;
    Vec2 _wheel;
    char _text[kMaxTextBytes] = {};
    int _textLength = 0;

    Touch _touches[kMaxTouches];
    int _touchCount = 0;

    Event _pending[kMaxPendingEvents];
    int _pendingCount = 0;
    Event _replay[kMaxPendingEvents];

    int _screenWidth = kDefaultScreenWidth;
    int _screenHeight = kDefaultScreenHeight;
    bool _mouseEmulatesTouch = true;
};

}  // namespace engine
