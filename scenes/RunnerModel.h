#pragma once
// The runner as players see it: a young runner in a blue hoodie, red cap and orange backpack,
// built on the character figure under the runner's object, with its animation controller and
// clips for everything the run shows (idle on the menu, getting ready, the run cycle, jump,
// landing, slide, lane switches, stumbles, the four deaths, the revive, the fall after the
// scooter), the scooter's model with its rider (shown only during a flight), the particle
// effects of the presentation, the body materials, and the blob shadow. The presentation
// components (CharacterVisualController, PlayerShadowFollow) sit on the runner's object, not on
// the model: a scooter flight hides the model, and they must go on listening.
//
// It adds no game behaviour: the runner's motion and probes are the runner template's, and the
// model has no colliders.

#include <memory>

namespace engine {
class AnimationController;
class AnimationGraph;
class Material;
class SceneObject;
}  // namespace engine

namespace game {
class CharacterVisualController;
class PlayerShadowFollow;
}  // namespace game

namespace scenes {

struct RunnerModel {
    engine::SceneObject* model = nullptr;    // "Model", hidden during a scooter flight
    engine::AnimationController* animator = nullptr;
    engine::SceneObject* scooter = nullptr;  // "Scooter", shown only during a flight
    engine::AnimationController* scooterAnimator = nullptr;
    engine::SceneObject* shadow = nullptr;   // "PlayerShadow"
    game::CharacterVisualController* visuals = nullptr;
    game::PlayerShadowFollow* shadowFollow = nullptr;
};

// Builds the model, the scooter, the effects and the shadow under `runner`, whose child
// `groundCheck` is at its feet, and puts the presentation components on `runner`.
RunnerModel BuildRunnerModel(engine::SceneObject& runner, engine::SceneObject& groundCheck);

// The runner's animation graph: triggers "Idle", "Run", "Stumble", "StumbleFront", "MoveLeft",
// "MoveRight", "Hit", "HitRight", "HitLeft", "HitMoving", "Reverse", "FreeFall", "Land" and the
// booleans "IsJump", "IsSlide". It starts in "MenuIdle". Built once and shared.
std::shared_ptr<const engine::AnimationGraph> RunnerGraph();
// The scooter's graph: "Climb" while it rises, "Cruise" after the trigger "Move", and a lean for
// "MoveLeft" and "MoveRight". Built once and shared.
std::shared_ptr<const engine::AnimationGraph> ScooterGraph();

// The shared materials of the runner's body (vertex-coloured meshes on white) and of its
// shielded look.
const std::shared_ptr<engine::Material>& RunnerBodyMaterial();
const std::shared_ptr<engine::Material>& RunnerShieldMaterial();
// The blob shadow's material (a soft dark spot, blended), shared with the chaser's shadow.
const std::shared_ptr<engine::Material>& BlobShadowMaterial();

}  // namespace scenes
