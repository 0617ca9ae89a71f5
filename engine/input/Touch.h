#pragma once
// One finger on the screen as the game reads it in a frame.

#include "engine/util/Math.h"

namespace engine {

enum class TouchPhase : uint8_t {
    Began,       // went down this frame
    Moved,       // moved this frame
    Stationary,  // held without moving this frame
    Ended,       // lifted this frame; gone next frame
    Canceled,    // taken away by the system this frame (focus lost); gone next frame
};

struct Touch {
    int fingerId = 0;
    // Pixels, origin at the bottom-left of the screen, y up: a swipe up has a positive delta y.
    Vec2 position;
    // Movement since the previous frame, in pixels (zero in the frame the touch began).
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
