#pragma once
// The run tests' fixture: the headless engine fixture with a physics world, a floor, obstacle
// boxes, a runner built like the game scene's (the scene's tuning values, header-only, so these
// game-layer tests link no scene code), and ways to step by physics steps.
//
// Runner rules are driven through `StepDriver`, a stand-in for the swipe input that makes the
// same per-step calls in the same order and applies one action a test hands it, at the step the
// test chooses. Input tests use the real swipe input instead.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/util/InplaceFunction.h"
#include "game/run/CharacterInput.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "engine/physics/CharacterCapsule.h"
#include "scenes/RunnerTuning.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/ChannelLog.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace run_tests {

using engine::Vec3;
using game::MainCharacterController;

using testing_support::ChannelLog;

// The per-step driver of the runner tests.
class StepDriver : public engine::Component {
public:
    using Action = engine::InplaceFunction<void(MainCharacterController&)>;

    engine::Ref<MainCharacterController> character;
    // Applied at the next physics step, in the place of the queued swipe.
    Action next;
    int steps = 0;

    void OnPhysicsStep() override {
        MainCharacterController* c = character.Get();
        if (!c) return;
        if (c->IsScooterActive()) {
            c->CalculateScooterYMotion();
        } else {
            c->CalculateYMotion();
        }
        if (next) {
            Action action = std::move(next);
            next = {};
            action(*c);
        }
        c->CalculateXMotion();
        c->ApplyMotion();
        ++steps;
    }
};

class RunFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Eng().AddSubsystem<engine::PhysicsWorld>();
        Eng().Input().SetScreenSize(1080, 1920);
    }

    // A floor on the ground layer, top at y = 0, 20 wide, from z = -10 to z = length - 10.
    static engine::SceneObject& Floor(float length = 4000) {
        return Box("Floor", {0, -0.5f, length * 0.5f - 10}, {20, 1, length}, scenes::kGroundLayer);
    }

    // A box collider standing on a layer: `center` and full `size`.
    static engine::SceneObject& Box(std::string name, Vec3 center, Vec3 size, int layer = scenes::kObstacleLayer,
                                    bool trigger = false, std::string tag = "Untagged") {
        engine::SceneObject& box = engine::SceneObject::Create(std::move(name));
        box.SetLayer(layer);
        box.SetTag(std::move(tag));
        box.Node().SetPosition(center);
        auto& collider = box.AddComponent<engine::BoxCollider>(size);
        collider.SetTrigger(trigger);
        return box;
    }

    // A small obstacle trigger volume the runner's lower probe touches at `position` (its feet)
    // one step later, reached from the side `side` (+1: from the right of the runner, -1: from
    // the left, 0: straight ahead). Trigger volumes never hold the capsule up, so the runner's
    // motion is exactly as without it.
    static engine::SceneObject& ProbeTarget(Vec3 feet, int side, std::string name = "Target") {
        const Vec3 center = feet + Vec3{0.4f * static_cast<float>(side), 0.5f, side == 0 ? 0.45f : 0.1f};
        return Box(std::move(name), center, {0.2f, 0.2f, 0.2f}, scenes::kObstacleLayer, true);
    }

    // The runner "Zarvo" with its feet at `feet`: the character capsule, the ground probe, the
    // runner and its swipe input, with the game scene's tuning.
    static engine::SceneObject& BuildTunedRunner(Vec3 feet = {}) {
        using namespace scenes::RunnerTuning;
        engine::SceneObject& runner = engine::SceneObject::Create("Zarvo");
        runner.SetLayer(scenes::kRunnerLayer);
        runner.Node().SetPosition(feet);
        engine::SceneObject& groundCheck = engine::SceneObject::Create("GroundCheck", &runner);
        groundCheck.Node().SetLocalPosition({0, kGroundCheckHeight, 0});
        runner.AddComponent<engine::CharacterCapsule>(kCapsuleRadius, kCapsuleHeight, Vec3{0, kCapsuleHeight * 0.5f, 0});
        auto& character = runner.AddComponent<MainCharacterController>();
        character._groundLayer = kGroundProbeMask;
        character._obstacleLayer = kObstacleProbeMask;
        character._groundCheck = &groundCheck;
        character._jumpHeight = kJumpHeight;
        runner.AddComponent<game::CharacterInput>()._character = &character;
        return runner;
    }

    // The tuned runner (its swipe input switched off) on a floor, driven by a StepDriver, one
    // frame run so that it has started. `configure` sees the runner before its first frame.
    template <typename Configure>
    MainCharacterController& MakeRunner(Configure configure, Vec3 feet = {0, 0, 0}) {
        game::GameManager::Instance();
        engine::SceneObject& runner = BuildTunedRunner(feet);
        runner.GetComponent<game::CharacterInput>()->SetEnabled(false);
        auto& character = *runner.GetComponent<MainCharacterController>();
        configure(character);
        _driver = &runner.AddComponent<StepDriver>();
        _driver->character = &character;
        StepFrames(1);
        return character;
    }
    MainCharacterController& MakeRunner() {
        return MakeRunner([](MainCharacterController&) {});
    }

    StepDriver& Driver() { return *_driver; }

    // Runs frames until `count` more physics steps have run.
    void StepPhysics(int count) {
        const uint64_t end = Eng().PhysicsStepCount() + static_cast<uint64_t>(count);
        while (Eng().PhysicsStepCount() < end) StepFrames(1);
    }
    // Runs one frame at a time until `done()` holds (checked after each frame); false when it
    // still does not after `maxFrames`.
    template <typename Done>
    bool StepUntil(Done done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
    // The action runs at the next physics step, in the driver's order; this returns after it.
    template <typename F>
    void Act(F action) {
        _driver->next = std::move(action);
        StepPhysics(1);
    }

private:
    StepDriver* _driver = nullptr;
};

}  // namespace run_tests
