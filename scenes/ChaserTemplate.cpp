#include "scenes/ChaserTemplate.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "game/run/MainCharacterController.h"
#include "game/run/TamrikController.h"
#include "game/world/CameraProximityFade.h"
#include "scenes/CameraRig.h"
#include "scenes/CharacterFigure.h"
#include "scenes/FigureBuilder.h"
#include "scenes/RunAnimationSpeed.h"
#include "scenes/RunnerTuning.h"
#include "scenes/chaser/ChaserMeshes.h"
#include "scenes/world/WorldTuning.h"

#include <memory>

namespace scenes {

// Before the run the chaser stands behind the menu camera (with room for its size), so the menu
// shows the runner and the track with nobody in between; the start animation pulls the camera
// back past it.
static_assert(kChaserStartBehind > -kCameraMenuOffset.z + 0.5f, "the chaser starts behind the menu camera");
static_assert(kChaserStartBehind < -kCameraRunOffset.z, "the chaser is ahead of the run camera when the run starts");

engine::SceneObject& BuildChaser(engine::SceneObject& runner, engine::SceneObject& cameraRig,
                                 engine::SceneObject* parent) {
    using namespace RunnerTuning;
    constexpr int kChaserLayer = game::TamrikController::kChaserLayer;
    engine::Physics::IgnoreLayerCollision(kRunnerLayer, kChaserLayer, true);

    engine::SceneObject& chaser = engine::SceneObject::Create("Tamrik", parent);
    chaser.SetLayer(kChaserLayer);
    chaser.Node().SetPosition(runner.Node().Position() - engine::Vec3{0, 0, kChaserStartBehind});

    engine::SceneObject& groundCheck = engine::SceneObject::Create("GroundCheck", &chaser);
    groundCheck.Node().SetLocalPosition({0, kChaserGroundCheckHeight, 0});

    // The visible model: the character figure, scaled up, with its blob shadow. Hiding it hides
    // both.
    engine::SceneObject& visual = engine::SceneObject::Create("Visual", &chaser);
    engine::SceneObject& model = engine::SceneObject::Create("Model", &visual);
    model.Node().SetLocalScale(engine::Vec3::One() * kChaserModelScale);
    BuildFigure(model, chaser::ChaserMeshes(), chaser::ChaserBodyMaterial());
    auto& fade = model.AddComponent<game::CameraProximityFade>();
    fade._opaqueDistance = -kChaserOpaqueBehind;
    fade._fadedDistance = -kChaserFadedBehind;
    fade._fadedAlpha = kChaserFadedAlpha;
    fade._target = &runner;
    AddBlobShadow(visual, groundCheck, "Shadow", {1.1f, 1, 0.9f}, 0.5f);

    chaser.AddComponent<engine::CharacterCapsule>(kCapsuleRadius, kCapsuleHeight,
                                                  engine::Vec3{0, kCapsuleHeight * 0.5f, 0});
    auto& animator = model.AddComponent<engine::AnimationController>(ChaserAnimationGraph());
    auto& pace = model.AddComponent<RunAnimationSpeed>();
    pace.Animator = &animator;
    pace.Runner = runner.GetComponent<game::MainCharacterController>();

    auto& controller = chaser.AddComponent<game::TamrikController>();
    controller._groundLayer = kGroundProbeMask;
    controller._obstacleLayer = kObstacleProbeMask;
    controller._animator = &animator;
    controller._mainCharacter = runner.GetComponent<game::MainCharacterController>();
    controller._cameraTransform = &cameraRig;
    controller._groundCheck = &groundCheck;
    controller._startFollowDuration = kChaserStartFollowSeconds;
    controller._distanceFromPlayer = kChaserFollowDistance;
    controller._visualObject = &visual;

    // A warm light just in front of the guard's face, faded by the controller: out as the run
    // begins, up as the guard catches the runner. It reaches the guard's own front, not the runner.
    engine::SceneObject& faceLight = engine::SceneObject::Create("FaceLight", &visual);
    faceLight.Node().SetLocalPosition({0, 1.9f, 0.7f});
    auto& light = faceLight.AddComponent<engine::Light>();
    light.SetType(engine::LightType::Point);
    light.SetColor(engine::Color::Hex(0xffd49a));
    light.SetRange(2.2f);
    light.SetIntensity(game::TamrikController::kFaceLightCaughtIntensity);
    controller._startFaceLight = &light;
    return chaser;
}

}  // namespace scenes
