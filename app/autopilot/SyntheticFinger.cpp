#include "app/autopilot/SyntheticFinger.h"

#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutRect.h"

namespace app {

using engine::TouchPhase;
using engine::Vec2;

bool SyntheticFinger::Start(Stage first) {
    if (IsBusy()) return false;
    stage_ = first;
    ++fingerId_;
    ++gestures_;
    return true;
}

bool SyntheticFinger::Tap() {
    if (!Start(Stage::TapDown)) return false;
    tapAtPoint_ = false;
    return true;
}

bool SyntheticFinger::TapAt(Vec2 screenPosition) {
    if (!Start(Stage::TapDown)) return false;
    tapAtPoint_ = true;
    tapPoint_ = screenPosition;
    return true;
}

bool SyntheticFinger::TapOn(engine::SceneObject& element) {
    if (IsBusy()) return false;
    engine::CanvasSystem::Layout();
    const auto& corners = engine::LayoutRect::Of(element).ScreenCorners();
    return TapAt((corners[0] + corners[2]) * 0.5f);
}

bool SyntheticFinger::Swipe(SwipeDirection direction) {
    if (!Start(Stage::SwipeDown)) return false;
    direction_ = direction;
    return true;
}

void SyntheticFinger::Pump(engine::InputState& state, uint64_t physicsSteps) {
    const float width = static_cast<float>(state.ScreenWidth());
    const float height = static_cast<float>(state.ScreenHeight());
    switch (stage_) {
        case Stage::Idle:
            return;
        case Stage::TapDown:
            position_ = tapAtPoint_ ? tapPoint_ : Vec2{width * 0.5f, height * 0.5f};
            state.FeedTouch(fingerId_, TouchPhase::Began, position_);
            stage_ = Stage::TapUp;
            return;
        case Stage::TapUp:
            Lift(state);
            return;
        case Stage::SwipeDown:
            // From a third of the way up, so a swipe in any direction stays on the screen.
            position_ = {width * 0.5f, height / 3.0f};
            state.FeedTouch(fingerId_, TouchPhase::Began, position_);
            stage_ = Stage::SwipeMove;
            return;
        case Stage::SwipeMove: {
            const float d = kSwipeLength * width;
            const Vec2 by = direction_ == SwipeDirection::Left    ? Vec2{-d, 0}
                            : direction_ == SwipeDirection::Right ? Vec2{d, 0}
                            : direction_ == SwipeDirection::Up    ? Vec2{0, d}
                                                                  : Vec2{0, -d};
            position_ = position_ + by;
            state.FeedTouch(fingerId_, TouchPhase::Moved, position_);
            stage_ = Stage::SwipeRead;
            return;
        }
        case Stage::SwipeRead:
            // The game read the move in the frame just run: every physics step from now on
            // comes after it.
            stepsWhenRead_ = physicsSteps;
            stage_ = Stage::SwipeHeld;
            return;
        case Stage::SwipeHeld:
            if (physicsSteps != stepsWhenRead_) Lift(state);
            return;
    }
}

void SyntheticFinger::Lift(engine::InputState& state) {
    state.FeedTouch(fingerId_, TouchPhase::Ended, position_);
    // The touch is gone at the next frame's start, before the next gesture's first event.
    stage_ = Stage::Idle;
}

}  // namespace app
