#include "scenes/ChaserTemplate.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/run/MainCharacterController.h"
#include "game/run/TamrikController.h"
#include "scenes/RunnerTuning.h"
#include "scenes/world/WorldTuning.h"

#include <memory>

namespace scenes {

namespace {

// A state for each of the chaser's triggers, entered from wherever it is, and one for its jump.
std::shared_ptr<const engine::AnimationGraph> ChaserGraph() {
    auto graph = std::make_shared<engine::AnimationGraph>();
    graph->AddState("Idle");
    for (const char* trigger : {"Start", "Run", "Reverse", "End"}) {
        graph->AddTransition(engine::AnimationGraph::kAnyState, graph->AddState(trigger)).OnTrigger(trigger);
    }
    const int jump = graph->AddState("Jump");
    graph->AddTransition(engine::AnimationGraph::kAnyState, jump).WhenBool("IsJump", true);
    graph->AddTransition(jump, graph->FindState("Run")).WhenBool("IsJump", false);
    return graph;
}

}  // namespace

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

    engine::SceneObject& visual = engine::SceneObject::Create("Visual", &chaser);
    engine::SceneObject& body = engine::SceneObject::Create("Body", &visual);
    body.Node().SetLocalPosition({0, kCapsuleHeight * 0.5f, 0});
    body.Node().SetLocalScale({kCapsuleRadius * 2, kCapsuleHeight * 0.5f, kCapsuleRadius * 2});
    body.AddComponent<engine::MeshRenderer>("Capsule", engine::Material::Create("Chaser", engine::Color::Hex(0x3b3355)));

    chaser.AddComponent<engine::CharacterCapsule>(kCapsuleRadius, kCapsuleHeight,
                                                  engine::Vec3{0, kCapsuleHeight * 0.5f, 0});
    auto& animator = chaser.AddComponent<engine::AnimationController>(ChaserGraph());
    auto& controller = chaser.AddComponent<game::TamrikController>();
    controller._groundLayer = kGroundProbeMask;
    controller._obstacleLayer = kObstacleProbeMask;
    controller._animator = &animator;
    controller._mainCharacter = runner.GetComponent<game::MainCharacterController>();
    controller._cameraTransform = &cameraRig;
    controller._groundCheck = &groundCheck;
    controller._startFollowDuration = kChaserStartFollowSeconds;
    controller._visualObject = &visual;
    return chaser;
}

}  // namespace scenes
