/*
 * Turns one frame's pointer movement into a swipe direction.
 */
#include "game/foundation/SwipeAction.h"

#include <cmath>

namespace game {

SwipeAction FrameSwipe(engine::Vec2 previous, engine::Vec2 current, float screenWidth, float minAmount) {
    // At width 1000, a move of (30, -40) becomes (0.03, -0.04), length 0.05; with minAmount 0.02
    // that is SwipeDown.
    const engine::Vec2 delta = (current - previous) / screenWidth;
    if (delta.Length() <= minAmount) return SwipeAction::None;
    const float ax = std::fabs(delta.x);
    const float ay = std::fabs(delta.y);
    if (ay > ax) return delta.y < 0 ? SwipeAction::SwipeDown : SwipeAction::SwipeUp;
    if (ax > ay) return delta.x < 0 ? SwipeAction::SwipeLeft : SwipeAction::SwipeRight;
    return SwipeAction::None;
}

}  // namespace game
