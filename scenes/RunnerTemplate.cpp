/*
 * Builds the complete runner object and registers that builder as a named template. Physics and
 * control components go on first and the model last, because the model builder looks up the
 * controller on the runner and needs the ground check object.
 */
#include "scenes/RunnerTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/run/CharacterInput.h"
#include "game/run/MainCharacterController.h"
#include "scenes/RunnerModel.h"
#include "scenes/RunnerTuning.h"

#include <string>

namespace scenes {

engine::SceneObject& BuildRunner(engine::SceneObject* parent, engine::Vec3 position) {
    using namespace RunnerTuning;
    engine::SceneObject& runner = engine::SceneObject::Create(std::string(kRunnerName), parent);
    runner.SetLayer(kRunnerLayer);
    runner.Node().SetPosition(position);

    engine::SceneObject& groundCheck = engine::SceneObject::Create("GroundCheck", &runner);
    groundCheck.SetLayer(kRunnerLayer);
    groundCheck.Node().SetLocalPosition({0, kGroundCheckHeight, 0});

    // The centre is at half the height, 1.8 * 0.5 = 0.9, so the capsule spans 0 to 1.8 above the
    // feet.
    runner.AddComponent<engine::CharacterCapsule>(kCapsuleRadius, kCapsuleHeight,
                                                  engine::Vec3{0, kCapsuleHeight * 0.5f, 0});

    auto& character = runner.AddComponent<game::MainCharacterController>();
    character._groundLayer = kGroundProbeMask;
    character._obstacleLayer = kObstacleProbeMask;
    // The probe object is a child of the runner, so it moves along with the feet.
    character._groundCheck = &groundCheck;
    character._jumpHeight = kJumpHeight;
    character._scooterDetails.SkyHeight = kScooterSkyHeight;
    character._scooterDetails.MoveSpeedY = kScooterClimbSpeed;

    auto& input = runner.AddComponent<game::CharacterInput>();
    input._character = &character;

    BuildRunnerModel(runner, groundCheck);
    return runner;
}

void RegisterRunnerTemplate() {
    // Only the parent is passed on, so a runner made from the template starts at the default
    // position.
    engine::Templates::Register(std::string(kRunnerName), [](engine::SceneObject* parent) -> engine::SceneObject& {
        return BuildRunner(parent);
    });
}

}  // namespace scenes
