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
// The pieces are in scenes/runner/ (meshes, materials, clips, effects, graphs); this builds them
// into one model. It adds no game behaviour: the runner's motion and probes are the runner template's, and the
// model has no colliders.

#include "scenes/FigureBuilder.h"
#include "scenes/runner/RunnerGraphs.h"
#include "scenes/runner/RunnerMaterials.h"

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

}  // namespace scenes
