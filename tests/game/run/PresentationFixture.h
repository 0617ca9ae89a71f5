#pragma once
// The presentation tests' fixture: the headless engine with a physics world, a floor, and the
// pieces of a run built the way the scenes build them: the runner (driven each physics step in
// the swipe input's order), the camera rig following it, and the chaser behind it. A recording
// rumble backend stands in for a gamepad.
//
// Channel raises are scripted where the runner's own rules are not under test; the chaser runs
// against the real runner in the real collision world.

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Rumble.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/run/CameraFollow.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/run/TamrikController.h"
#include "tests/support/ChannelLog.h"
#include "tests/support/EngineFixture.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace presentation_tests {

using engine::SceneObject;
using engine::Vec3;
using game::MainCharacterController;
using game::TamrikController;

// The layers and the runner's shape as the scenes set them up; the tests keep their own copy so
// that they depend on the game code only.
namespace layers {
inline constexpr int Runner = MainCharacterController::kRunnerLayer;
inline constexpr int Ground = 8;
inline constexpr int Obstacle = MainCharacterController::kObstacleLayer;
inline constexpr int Chaser = TamrikController::kChaserLayer;
}  // namespace layers
namespace tuning {
inline constexpr float kCapsuleRadius = 0.4f;
inline constexpr float kCapsuleHeight = 1.8f;
inline constexpr float kGroundCheckHeight = 0.25f;
inline constexpr float kChaserGroundCheckHeight = 0.2f;
inline constexpr float kJumpHeight = 2.0f;
inline constexpr engine::LayerMask kGroundLayer = engine::LayerMask::Of(layers::Ground);
inline constexpr engine::LayerMask kObstacleLayer = engine::LayerMask::Of(layers::Obstacle);
}  // namespace tuning

using testing_support::ChannelLog;

// A gamepad that records what it was asked to do.
class RecordingRumble : public engine::RumbleBackend {
public:
    bool Rumble(uint32_t milliseconds) override {
        calls.push_back(milliseconds);
        return true;
    }
    std::vector<uint32_t> calls;
};

// The runner's per-step driver: the swipe input's calls, without swipes.
class RunnerDriver : public engine::Component {
public:
    engine::Ref<MainCharacterController> character;
    void OnPhysicsStep() override {
        MainCharacterController* c = character.Get();
        if (!c) return;
        c->CalculateYMotion();
        c->CalculateXMotion();
        c->ApplyMotion();
    }
};

class PresentationFixture : public testing_support::EngineFixture {
protected:
    // The follow gain the camera rig is built with: a third of the way per step at 60 fps.
    static constexpr float kFollowGain = 20.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        Eng().AddSubsystem<engine::PhysicsWorld>();
        engine::Rumble::SetBackend(&_rumble);
        game::GameManager::Instance();
    }
    void TearDown() override {
        engine::Rumble::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    SceneObject& Box(std::string name, Vec3 center, Vec3 size, int layer = layers::Obstacle,
                     std::string tag = "Untagged") {
        SceneObject& box = SceneObject::Create(std::move(name));
        box.SetLayer(layer);
        box.SetTag(std::move(tag));
        box.Node().SetPosition(center);
        box.AddComponent<engine::BoxCollider>(size);
        return box;
    }
    // A floor on the ground layer, top at y = 0, from z = -50 onwards.
    SceneObject& Floor() { return Box("Floor", {0, -0.5f, 950}, {20, 1, 2000}, layers::Ground); }

    MainCharacterController& MakeRunner(Vec3 feet = {}) {
        using namespace tuning;
        SceneObject& o = SceneObject::Create("Zarvo");
        o.SetLayer(layers::Runner);
        o.Node().SetPosition(feet);
        SceneObject& groundCheck = SceneObject::Create("GroundCheck", &o);
        groundCheck.Node().SetLocalPosition({0, kGroundCheckHeight, 0});
        o.AddComponent<engine::CharacterCapsule>(kCapsuleRadius, kCapsuleHeight, Vec3{0, kCapsuleHeight * 0.5f, 0});
        auto& c = o.AddComponent<MainCharacterController>();
        c._groundLayer = kGroundLayer;
        c._obstacleLayer = kObstacleLayer;
        c._groundCheck = &groundCheck;
        c._jumpHeight = kJumpHeight;
        o.AddComponent<RunnerDriver>().character = &c;
        return c;
    }

    // The camera rig `offset` from the runner; its controller is given by the test, if any.
    game::CameraFollow& MakeCameraRig(MainCharacterController& runner, Vec3 offset = {0, 3, -6}) {
        SceneObject& rig = SceneObject::Create("CameraRig");
        rig.Node().SetPosition(runner.Node().Position() + offset);
        SceneObject& camera = SceneObject::Create("Main Camera", &rig);
        camera.SetTag("MainCamera");
        auto& follow = rig.AddComponent<game::CameraFollow>();
        follow._target = &runner.Owner();
        follow._smoothSpeed = kFollowGain;
        follow._camera = &camera.AddComponent<engine::Camera>();
        return follow;
    }

    // The chaser `behind` units behind the runner, on the chaser's layer, with a controller
    // whose states are named after the triggers that lead into them.
    TamrikController& MakeChaser(MainCharacterController& runner, game::CameraFollow& camera, float behind = 2.0f) {
        using namespace tuning;
        SceneObject& o = SceneObject::Create("Tamrik");
        o.SetLayer(layers::Chaser);
        o.Node().SetPosition(runner.Node().Position() - Vec3{0, 0, behind});
        SceneObject& groundCheck = SceneObject::Create("GroundCheck", &o);
        groundCheck.Node().SetLocalPosition({0, kChaserGroundCheckHeight, 0});
        SceneObject& visual = SceneObject::Create("Visual", &o);
        o.AddComponent<engine::CharacterCapsule>(kCapsuleRadius, kCapsuleHeight, Vec3{0, kCapsuleHeight * 0.5f, 0});
        auto graph = std::make_shared<engine::AnimationGraph>();
        graph->AddState("Idle");
        for (const char* trigger : {"Start", "Run", "Reverse", "End"}) {
            graph->AddTransition(engine::AnimationGraph::kAnyState, graph->AddState(trigger)).OnTrigger(trigger);
        }
        graph->AddBool("IsJump");
        auto& animator = o.AddComponent<engine::AnimationController>(graph);
        auto& chaser = o.AddComponent<TamrikController>();
        chaser._groundLayer = kGroundLayer;
        chaser._obstacleLayer = kObstacleLayer;
        chaser._animator = &animator;
        chaser._mainCharacter = &runner;
        chaser._cameraTransform = &camera.Owner();
        chaser._groundCheck = &groundCheck;
        chaser._startFollowDuration = 1.0f;
        chaser._visualObject = &visual;
        return chaser;
    }

    // Runs frames until `count` more physics steps have run.
    void StepPhysics(int count) {
        const uint64_t end = Eng().PhysicsStepCount() + static_cast<uint64_t>(count);
        while (Eng().PhysicsStepCount() < end) StepFrames(1);
    }
    // Runs frames until `done()` holds; false when it still does not after `maxFrames`.
    template <typename Done>
    bool StepUntil(Done done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    RecordingRumble _rumble;
};

}  // namespace presentation_tests
