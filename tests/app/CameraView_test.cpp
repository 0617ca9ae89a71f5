// What the run camera sees of the runner during seeded autopilot sessions, the game as the
// executable plays it: nothing but the runner itself may stand, fully drawn, in the slice of the
// view between the camera and the runner. Coins and pickups the runner has passed, and the
// chaser following just in front of the camera, are drawn faded there.
//
// "Standing in the slice" is judged with bounding spheres against the sight lines from the
// camera to the runner's feet, waist and head. The segments' scenery (one large mesh per
// segment), vehicles and the train have spheres far larger than what they cover on screen and
// are left out by size.

#include "app/GameSession.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "scenes/CameraRig.h"
#include "scenes/RunnerTemplate.h"
#include "tests/support/GameSessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using engine::Vec3;

// Larger bounds than this are the track's scenery, vehicles and trains (see above).
constexpr float kLargestJudgedRadius = 2.5f;
// What is judged stands between the camera and the runner along z: at least a unit behind the
// runner (nearer, it is beside the runner: a gate it slides under, a coin it takes) and no further
// from the camera than half a unit short of its follow distance. At a head start's speed the
// camera falls a few units further behind, and what the runner has just passed beyond that
// stands small, at its feet, far from the camera.
constexpr float kAtTheRunner = 1.0f;
constexpr float kJudgedReach = -scenes::kCameraRunOffset.z - 0.5f;

// The object's path from the scene's root, for the failure message.
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

bool Under(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
        if (o == &root) return true;
    }
    return false;
}

// Whether the sphere (centre, radius) touches the sight line from `from` to `to`.
bool Blocks(Vec3 from, Vec3 to, Vec3 centre, float radius) {
    const Vec3 line = to - from;
    const float length = line.Length();
    const Vec3 dir = line * (1.0f / length);
    const float along = std::clamp(engine::Dot(centre - from, dir), 0.0f, length);
    return (from + dir * along - centre).Length() < radius;
}

class CameraView : public testing_support::GameSessionFixture {};

TEST_F(CameraView, NothingButTheRunnerStandsUnfadedBetweenTheCameraAndTheRunner) {
    for (const uint64_t seed : {1u, 5u}) {
        Start(seed);
        // Each offender once, with the first time it was seen.
        std::map<std::string, double> offenders;
        int judgedFrames = 0;
        while (Session().GameSeconds() < 90) {
            Session().RunFrame();
            engine::SceneObject* runnerObject = engine::World::Current().Find(scenes::kRunnerName);
            engine::Camera* camera = engine::Camera::Main();
            const auto* runner = runnerObject ? runnerObject->GetComponent<game::MainCharacterController>() : nullptr;
            // After a death the chaser runs up to the runner to catch it: that is the point.
            if (!runner || runner->IsDead() || !camera || !game::GameManager::HasInstance() ||
                !game::GameManager::Instance().IsGameStarted) {
                continue;
            }
            ++judgedFrames;
            const Vec3 eye = camera->Owner().Node().Position();
            const Vec3 feet = runnerObject->Node().Position();
            const Vec3 targets[] = {feet + Vec3{0, 0.2f, 0}, feet + Vec3{0, 0.9f, 0}, feet + Vec3{0, 1.6f, 0}};
            for (engine::MeshRenderer* renderer : engine::RenderRegistry::All<engine::MeshRenderer>()) {
                const engine::SceneObject& object = renderer->Owner();
                if (!renderer->IsVisible() || !object.ActiveInHierarchy() || Under(object, *runnerObject)) continue;
                const float radius = renderer->WorldRadius();
                if (radius > kLargestJudgedRadius) continue;
                const engine::Material* material = renderer->SharedMaterial().get();
                if (!material || material->IsTransparent()) continue;
                const Vec3 centre = renderer->WorldCenter();
                const float ahead = centre.z - eye.z;
                if (ahead <= 0 || ahead > kJudgedReach || centre.z > feet.z - kAtTheRunner) continue;
                for (const Vec3& target : targets) {
                    if (Blocks(eye, target, centre, radius)) {
                        offenders.emplace(PathOf(object), Session().GameSeconds());
                        break;
                    }
                }
            }
        }
        EXPECT_GT(judgedFrames, 60 * 30) << "seed " << seed;
        for (const auto& [path, at] : offenders) {
            ADD_FAILURE() << "seed " << seed << ": " << path << " stands unfaded in front of the runner at " << at << " s";
        }
    }
}

}  // namespace
