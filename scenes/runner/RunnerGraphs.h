#pragma once
// The runner's two animation graphs, built once and shared.

#include <memory>

namespace engine {
class AnimationGraph;
}

namespace scenes {

// The runner's animation graph: triggers "Idle", "Run", "Stumble", "StumbleFront", "MoveLeft",
// "MoveRight", "Hit", "HitRight", "HitLeft", "HitMoving", "Reverse", "FreeFall", "Land" and the
// booleans "IsJump", "IsSlide". It starts in "MenuIdle".
std::shared_ptr<const engine::AnimationGraph> RunnerGraph();
// The scooter's graph: "Climb" while it rises, "Cruise" after the trigger "Move", and a lean for
// "MoveLeft" and "MoveRight".
std::shared_ptr<const engine::AnimationGraph> ScooterGraph();

}  // namespace scenes
