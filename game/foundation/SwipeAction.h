#pragma once
// The four swipes the runner answers to, and how one frame's pointer movement becomes one of
// them. Both readers of the finger during a run share it: the swipe input of a normal run and
// the tutorial, so a swipe the tutorial takes is exactly a swipe a run takes.
//
// A swipe is a movement fast enough within one frame, not a distance: the pointer's movement
// since the previous frame, on both axes in screen widths, counts when its length is above the
// threshold. It points along the larger component (up is +y, the screen's origin being
// bottom-left); equal components make no swipe. What a swipe then does (queue an action, answer
// a prompt) and when the finger is listened to is the reader's business.

#include "engine/util/Math.h"

#include <cstdint>

namespace game {

enum class SwipeAction : int32_t { SwipeLeft = 0, SwipeRight = 1, SwipeUp = 2, SwipeDown = 3, None = 4 };

// The swipe the pointer made from `previous` to `current` (screen pixels) on a screen
// `screenWidth` pixels wide, or None when it moved `minAmount` screen widths or less.
SwipeAction FrameSwipe(engine::Vec2 previous, engine::Vec2 current, float screenWidth, float minAmount);

}  // namespace game
