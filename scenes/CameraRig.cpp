#include "scenes/CameraRig.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/run/CameraFollow.h"

#include <memory>

namespace scenes {

namespace {

// Idle (the menu pose) --StartGame--> StartGame: a smooth rise and pull-back to the run pose
// that ends with the event the rig waits for. "EndGame" is declared so that asking for it is
// not an error; no state takes it, as nothing in the game asks for it.
std::shared_ptr<const engine::AnimationGraph> CameraGraph(engine::Vec3 feet) {
    auto start = engine::AnimationClip::Create("StartGame", kCameraStartSeconds);
    start->SetInterpolation(engine::ClipInterpolation::Smooth);
    const int move = start->PositionTrack("");
    const int turn = start->RotationTrack("");
    const engine::Vec3 middle = (kCameraMenuOffset + kCameraRunOffset) * 0.5f + engine::Vec3{0, 0.3f, 0};
    start->AddKey(move, 0.0f, feet + kCameraMenuOffset);
    start->AddKey(move, kCameraStartSeconds * 0.5f, feet + middle);
    start->AddKey(move, kCameraStartSeconds, feet + kCameraRunOffset);
    start->AddKey(turn, 0.0f, engine::Vec3{kCameraMenuPitch, 0, 0});
    start->AddKey(turn, kCameraStartSeconds, engine::Vec3{kCameraRunPitch, 0, 0});
    start->AddEvent(kCameraStartSeconds, "StartAnimationComplete");

    auto graph = std::make_shared<engine::AnimationGraph>();
    const int idle = graph->AddState("Idle");
    graph->AddTransition(idle, graph->AddState("StartGame", start)).OnTrigger("StartGame");
    graph->AddTrigger("EndGame");
    return graph;
}

}  // namespace

engine::SceneObject& BuildCameraRig(engine::SceneObject& runner, engine::SceneObject* parent) {
    const engine::Vec3 feet = runner.Node().Position();
    engine::SceneObject& rig = engine::SceneObject::Create("CameraRig", parent);
    rig.Node().SetPosition(feet + kCameraMenuOffset);
    rig.Node().SetEulerAngles({kCameraMenuPitch, 0, 0});

    engine::SceneObject& camera = engine::SceneObject::Create("Main Camera", &rig);
    camera.SetTag("MainCamera");
    auto& view = camera.AddComponent<engine::Camera>();

    auto& animator = rig.AddComponent<engine::AnimationController>(CameraGraph(feet));
    auto& follow = rig.AddComponent<game::CameraFollow>();
    follow._target = &runner;
    follow._smoothSpeed = kCameraFollowGain;
    follow._camera = &view;
    follow._animator = &animator;
    return rig;
}

}  // namespace scenes
