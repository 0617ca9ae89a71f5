#pragma once
// The chaser, "Tamrik": its character capsule on the chaser's layer, its ground probe, its
// visible model and animation controller, and the TamrikController that runs it behind
// `runner`, watching the camera rig to know what is out of view. The runner must not be held up
// by the chaser's capsule, so the builder switches that layer pair off.

namespace engine {
class SceneObject;
}

namespace scenes {

// How far behind the runner the chaser stands before the run.
inline constexpr float kChaserStartBehind = 2.0f;
// Seconds it runs after the runner once the run has begun, before it drops back.
inline constexpr float kChaserStartFollowSeconds = 4.0f;
// The centre of its ground probe (radius 0.3) above its feet: touching the floor while it
// stands (the capsule rests 0.02 above it), clear of it after the first step of a jump.
inline constexpr float kChaserGroundCheckHeight = 0.2f;

engine::SceneObject& BuildChaser(engine::SceneObject& runner, engine::SceneObject& cameraRig,
                                 engine::SceneObject* parent = nullptr);

}  // namespace scenes
