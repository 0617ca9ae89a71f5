/*
 * Assembles the runner's visible parts under one scene object and wires them to the components
 * that drive them. The figure is built first because its torso, head and renderers feed the later
 * steps: the torso becomes the leader whose material the other renderers follow, and the head goes
 * to the effects. The scooter is built with a second figure from the same meshes, then hidden. The
 * returned struct only points at objects and components in the scene and owns none of them.
 */
#include "scenes/RunnerModel.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/run/CharacterVisualController.h"
#include "game/run/MainCharacterController.h"
#include "game/run/PlayerShadowFollow.h"
#include "scenes/BodyMaterialFollow.h"
#include "scenes/CharacterFigure.h"
#include "scenes/FigureBuilder.h"
#include "scenes/ParticleRecipes.h"
#include "scenes/RunAnimationSpeed.h"
#include "scenes/runner/RunnerClips.h"
#include "scenes/runner/RunnerEffects.h"
#include "scenes/runner/RunnerMeshes.h"

#include <vector>

namespace scenes {

namespace {

using engine::Color;
using engine::SceneObject;
using namespace runner;

// The scooter and its rider; the rider's renderers go to `riderRenderers`.
SceneObject& BuildScooter(SceneObject& runner, const FigureMeshes& meshes, std::vector<engine::MeshRenderer*>& riderRenderers) {
    // The rider hangs from the board and the board from the scooter, so moving or hiding a parent
    // takes its children along.
    SceneObject& scooter = SceneObject::Create("Scooter", &runner);
    SceneObject& board = SceneObject::Create("Board", &scooter);
    board.AddComponent<engine::MeshRenderer>(ScooterMesh(), RunnerBodyMaterial());
    board.AddComponent<engine::MeshRenderer>(ScooterGlowMesh(), ScooterGlowMaterial());
    SceneObject& rider = SceneObject::Create("Rider", &board);
    rider.Node().SetLocalPosition({0, 0.17f, -0.12f});
    const Figure riderFigure = BuildFigure(rider, meshes, RunnerBodyMaterial());
    ApplyPose(riderFigure, RiderPose());
    riderRenderers = riderFigure.renderers;

    engine::ParticleSettings jets = Stream(50, 0.25f, 0.4f, 24);
    // The jets start by themselves when enabled, so nothing here has to play them.
    jets.playOnEnable = true;
    jets.speedMin = 2;
    jets.speedMax = 3;
    // The stream leaves towards -z, the end of the board where the emitter sits (z = -0.82).
    jets.direction = {0, 0, -1};
    jets.spreadDegrees = 8;
    jets.shapeRadius = 0.08f;
    jets.startSize = 0.22f;
    jets.endSize = 0.05f;
    jets.startColor = Color::Hex(0x8ff7ff, 0.9f);
    jets.endColor = Color::Hex(0x3a7bff, 0);
    jets.blend = engine::BlendMode::Additive;
    AddEffect(board, "Jets", {0, 0.12f, -0.82f}, jets);

    // Sits on the scooter's own object because BuildRunnerModel fetches it from there.
    scooter.AddComponent<engine::AnimationController>(ScooterGraph());
    return scooter;
}

}  // namespace

RunnerModel BuildRunnerModel(SceneObject& runner, SceneObject& groundCheck) {
    RunnerModel r;
    const FigureMeshes meshes = RunnerMeshes();
    SceneObject& model = SceneObject::Create("Model", &runner);
    const Figure figure = BuildFigure(model, meshes, RunnerBodyMaterial());
    r.model = &model;
    r.animator = &model.AddComponent<engine::AnimationController>(RunnerGraph());

    std::vector<engine::MeshRenderer*> riderRenderers;
    SceneObject& scooter = BuildScooter(runner, meshes, riderRenderers);
    r.scooter = &scooter;
    r.scooterAnimator = scooter.GetComponent<engine::AnimationController>();

    // The body's look (and the rider's) follows the torso's material, which the presentation
    // swaps. On the runner's object: it must keep working while the model is hidden.
    auto& follow = runner.AddComponent<BodyMaterialFollow>();
    follow.Leader = figure.torso;
    for (engine::MeshRenderer* renderer : figure.renderers) {
        // The torso is the leader and must not follow itself. The rider's torso is an ordinary
        // follower, so the loop below adds that whole list.
        if (renderer != figure.torso) follow.Followers.emplace_back(renderer);
    }
    for (engine::MeshRenderer* renderer : riderRenderers) follow.Followers.emplace_back(renderer);

    auto& visuals = runner.AddComponent<game::CharacterVisualController>();
    visuals._animator = r.animator;
    visuals._scooterAnimator = r.scooterAnimator;
    visuals._characterModel = &model;
    // This is the same renderer as follow.Leader: a material swapped here is what the followers
    // pick up. Pointing the two at different renderers would leave the rest of the body in its old
    // look.
    visuals._meshRenderer = figure.torso;
    visuals._characterMaterial = RunnerBodyMaterial();
    visuals._shieldMaterial = RunnerShieldMaterial();
    AddEffects(runner, *figure.head, visuals);
    r.visuals = &visuals;
    scooter.SetActive(false);

    auto& pace = model.AddComponent<RunAnimationSpeed>();
    pace.Animator = r.animator;
    // The controller must already be on the runner when this is called; BuildRunner adds it before
    // building the model.
    pace.Runner = runner.GetComponent<game::MainCharacterController>();

    r.shadowFollow = &AddBlobShadow(runner, groundCheck, "PlayerShadow", {0.9f, 1, 0.75f}, 0.55f);
    r.shadow = r.shadowFollow->PlayerShadow.Get();
    return r;
}

}  // namespace scenes
