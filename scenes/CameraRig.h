#pragma once
// The run camera: a rig that follows the runner (CameraFollow) and carries the camera's start
// animation, with the camera itself below it (the part that shakes). Before a run the rig shows
// the runner from the menu pose; "StartGame" plays the start animation to the run pose, whose end
// lets the run begin.

#include "engine/util/Math.h"

namespace engine {
class SceneObject;
}

namespace scenes {

// Where the rig stands relative to the runner's feet before the run (the menu over the track)
// and once the run has begun, and how it pitches down (degrees) at each.
inline constexpr engine::Vec3 kCameraMenuOffset{0, 2.4f, -4.2f};
inline constexpr float kCameraMenuPitch = 16.0f;
inline constexpr engine::Vec3 kCameraRunOffset{0, 3.2f, -6.0f};
inline constexpr float kCameraRunPitch = 12.0f;
// The start animation's length. The run (input, the runner's start) waits for its end.
inline constexpr float kCameraStartSeconds = 1.2f;
// The follow gain: a third of the way to the followed point per step at 60 frames per second,
// so a runner at the top speed of 25 units/s is followed about a unit further ahead than at
// the start, and lane switches and jumps are eased rather than copied.
inline constexpr float kCameraFollowGain = 20.0f;

// Builds the rig under `parent` (or as a root) at the menu pose of `runner`; the camera below it
// is tagged "MainCamera".
engine::SceneObject& BuildCameraRig(engine::SceneObject& runner, engine::SceneObject* parent = nullptr);

}  // namespace scenes
