/*
 * Plays one gesture at a time as a sequence of stages, with Pump feeding at most one touch event
 * per call. Tap, TapAt, TapOn and Swipe only record what to do; no event is sent until the next
 * Pump. A tap takes two pumps, while a swipe takes at least four, because it waits for the physics
 * step count to change before it lifts.
 */
#include "app/autopilot/SyntheticFinger.h"

#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutRect.h"

namespace app {

using engine::TouchPhase;
using engine::Vec2;

// The one gate for all gestures: a refusal leaves the running gesture untouched, and each accepted
// one gets a fresh finger id, so its events are not mixed with those of the previous touch.
bool SyntheticFinger::Start(Stage first) {
    if (IsBusy()) return false;
    _stage = first;
    ++_fingerId;
    ++_gestures;
    return true;
}

bool SyntheticFinger::Tap() {
    if (!Start(Stage::TapDown)) return false;
    _tapAtPoint = false;
    return true;
}

bool SyntheticFinger::TapAt(Vec2 screenPosition) {
    if (!Start(Stage::TapDown)) return false;
    _tapAtPoint = true;
    _tapPoint = screenPosition;
    return true;
}

bool SyntheticFinger::TapOn(engine::SceneObject& element) {
    if (IsBusy()) return false;
    // Layout comes first so that the corners reflect where the element is now; the midpoint of two
    // opposite corners is its centre.
    engine::CanvasSystem::Layout();
    const auto& corners = engine::LayoutRect::Of(element).ScreenCorners();
    return TapAt((corners[0] + corners[2]) * 0.5f);
}

bool SyntheticFinger::Swipe(SwipeDirection direction) {
    if (!Start(Stage::SwipeDown)) return false;
    _direction = direction;
    return true;
}

void SyntheticFinger::Pump(engine::InputState& state, uint64_t physicsSteps) {
    const float width = static_cast<float>(state.ScreenWidth());
    const float height = static_cast<float>(state.ScreenHeight());
    switch (_stage) {
        case Stage::Idle:
            return;
        case Stage::TapDown:
            _position = _tapAtPoint ? _tapPoint : Vec2{width * 0.5f, height * 0.5f};
            state.FeedTouch(_fingerId, TouchPhase::Began, _position);
            _stage = Stage::TapUp;
            return;
        case Stage::TapUp:
            Lift(state);
            return;
        case Stage::SwipeDown:
            // From a third of the way up, so a swipe in any direction stays on the screen.
            _position = {width * 0.5f, height / 3.0f};
            state.FeedTouch(_fingerId, TouchPhase::Began, _position);
            _stage = Stage::SwipeMove;
            return;
        case Stage::SwipeMove: {
            // Vertical swipes are also measured in screen widths: on a 1080 by 2400 screen the
            // move is 108 pixels, so a downward swipe goes from y 800 to 692.
            const float d = kSwipeLength * width;
            const Vec2 by = _direction == SwipeDirection::Left    ? Vec2{-d, 0}
                            : _direction == SwipeDirection::Right ? Vec2{d, 0}
                            : _direction == SwipeDirection::Up    ? Vec2{0, d}
                                                                  : Vec2{0, -d};
            _position = _position + by;
            state.FeedTouch(_fingerId, TouchPhase::Moved, _position);
            _stage = Stage::SwipeRead;
            return;
        }
        case Stage::SwipeRead:
            // The game read the move in the frame just run: every physics step from now on
            // comes after it.
            _stepsWhenRead = physicsSteps;
            _stage = Stage::SwipeHeld;
            return;
        case Stage::SwipeHeld:
            // If the count was 120 when the move was read, frames that leave it at 120 keep the
            // finger down, and the first pump that sees 121 or more lifts it.
            if (physicsSteps != _stepsWhenRead) Lift(state);
            return;
    }
}

void SyntheticFinger::Lift(engine::InputState& state) {
    // Ends at the last position fed, so lifting adds no movement of its own.
    state.FeedTouch(_fingerId, TouchPhase::Ended, _position);
    // The touch is gone at the next frame's start, before the next gesture's first event.
    _stage = Stage::Idle;
}

}  // namespace app
