#pragma once
// The chaser, "Tamrik": its character capsule on the chaser's layer, its ground probe, its
// visible model (a station guard in a dark uniform and peaked cap, bigger than the runner, with
// a blob shadow) and animation controller, and the TamrikController that runs it behind
// `runner`, watching the camera rig to know what is out of view. The runner must not be held up
// by the chaser's capsule, so the builder switches that layer pair off.

#include <memory>

namespace engine {
class AnimationGraph;
class SceneObject;
}

namespace scenes {

// How far behind the runner the chaser stands before the run, and follows it during the run:
// at the following distance, so the run's start goes straight into following.
inline constexpr float kChaserFollowDistance = 5.0f;
inline constexpr float kChaserStartBehind = kChaserFollowDistance;
// The guard is the runner's skeleton scaled up: a head taller and broader.
inline constexpr float kChaserModelScale = 1.18f;
// Following, it stands between the run camera and the runner, a unit or so in front of the camera,
// where any part of it would cover the runner or fill the screen: there it fades out entirely (a
// see-through figure that large reads as a jumble of parts). It fades in from 4.2 units behind
// the runner and is whole from 3.2 on, as it closes in for the catch (it stops 3 behind).
inline constexpr float kChaserOpaqueBehind = 3.2f;
inline constexpr float kChaserFadedBehind = 4.2f;
inline constexpr float kChaserFadedAlpha = 0.0f;
// Seconds it runs after the runner once the run has begun, before it drops back.
inline constexpr float kChaserStartFollowSeconds = 4.0f;
// The centre of its ground probe (radius 0.3) above its feet: touching the floor while it
// stands (the capsule rests 0.02 above it), clear of it after the first step of a jump.
inline constexpr float kChaserGroundCheckHeight = 0.2f;

// The chaser's animation graph: triggers "Start", "Run", "Reverse", "End" and the boolean
// "IsJump"; it starts in "Idle". Built once and shared.
std::shared_ptr<const engine::AnimationGraph> ChaserAnimationGraph();

engine::SceneObject& BuildChaser(engine::SceneObject& runner, engine::SceneObject& cameraRig,
                                 engine::SceneObject* parent = nullptr);

}  // namespace scenes
