#pragma once
// Tweens of a scene object's position node: move, move along one world axis, local move, rotate,
// turn by Euler angles, scale, and shakes of the local position and rotation.
//
// Each tween holds a weak reference to the node's owner object, never a pointer to the node: it
// targets that object, so when the object is destroyed the tween kills itself silently and never
// touches freed memory. Everything else (ease, delay, loops, ids, callbacks) is set on the handle.

#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Math.h"

namespace engine {
class PositionNode;
}

namespace engine::Tweens {

// World position.
TweenHandle Move(PositionNode& node, Vec3 end, float duration);
TweenHandle MoveX(PositionNode& node, float end, float duration);
TweenHandle MoveY(PositionNode& node, float end, float duration);
TweenHandle MoveZ(PositionNode& node, float end, float duration);
TweenHandle LocalMove(PositionNode& node, Vec3 end, float duration);

// World rotation, along the shorter arc.
TweenHandle Rotate(PositionNode& node, Quat end, float duration);
TweenHandle LocalRotate(PositionNode& node, Quat end, float duration);
// Turns the local rotation by Euler degrees, of any size (a spinner's steps, full turns).
TweenHandle LocalRotateBy(PositionNode& node, Vec3 eulerDegrees, float duration);

TweenHandle Scale(PositionNode& node, Vec3 end, float duration);
TweenHandle Scale(PositionNode& node, float end, float duration);

// Shakes of the local position (strength in units) and rotation (strength in degrees); both end
// where they started.
TweenHandle ShakePosition(PositionNode& node, float duration, ShakeStrength strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(PositionNode& node, float duration, ShakeStrength strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

}  // namespace engine::Tweens
