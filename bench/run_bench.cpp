// The runner's physics step: vertical motion with the ground probe, lateral motion, the
// capsule's move, the obstacle probes and the distance report, on a track of 200 obstacles
// (target: 5 us per step, no allocation).

#include "bench/support/BenchDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PrefsSaver.h"
#include "game/run/CharacterInput.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;

namespace {

struct BenchEngine {
    BenchEngine() {
        engine = std::make_unique<Engine>();
        engine->AddSubsystem<PhysicsWorld>();
        engine->AddSubsystem<PrefsSaver>();
    }
    BenchDataFolder folder{"run"};
    std::unique_ptr<Engine> engine;
};

void Box(Vec3 center, Vec3 size, int layer) {
    SceneObject& box = SceneObject::Create("Obstacle");
    box.SetLayer(layer);
    box.Node().SetPosition(center);
    box.AddComponent<BoxCollider>(size);
}

constexpr float kTrackLength = 1000;
constexpr int kObstacles = 200;

void BM_RunnerPhysicsStep(benchmark::State& state) {
    BenchEngine b;
    Box({0, -0.5f, kTrackLength * 0.5f}, {20, 1, kTrackLength + 40}, scenes::kGroundLayer);
    // Blocks and low obstacles along the two outer lanes, 10 units apart: the probes run every
    // step, the broadphase holds the whole track, and the runner in the middle lane survives.
    for (int i = 0; i < kObstacles; ++i) {
        const float x = (i % 2 == 0) ? -2.2f : 2.2f;
        const float height = (i % 4 < 2) ? 3.0f : 1.0f;
        Box({x, height * 0.5f, 10.0f + static_cast<float>(i / 2) * 10.0f}, {1.5f, height, 1.0f}, scenes::kObstacleLayer);
    }
    game::GameManager::Instance();
    SceneObject& runnerObject = scenes::BuildRunner();
    runnerObject.GetComponent<game::CharacterInput>()->SetEnabled(false);
    auto& runner = *runnerObject.GetComponent<game::MainCharacterController>();
    b.engine->RunFrames(3);
    runner.StartMoving();
    for (int i = 0; i < 30; ++i) game::GameManager::Instance().IncreaseDifficulty();  // full speed

    // A few steps first: buffers reach their working size.
    for (int i = 0; i < 10; ++i) {
        runner.CalculateYMotion();
        runner.CalculateXMotion();
        runner.ApplyMotion();
    }
    const uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        runner.CalculateYMotion();
        runner.CalculateXMotion();
        runner.ApplyMotion();
        // Back to the start of the track before its end (once every 2,000 steps at speed 25).
        if (runner.Node().Position().z > kTrackLength - 20) runner.Node().SetPosition({0, 0, 0});
    }
    const uint64_t allocations = AllocationCounter::Count() - allocationsBefore;
    if (runner.IsDead()) state.SkipWithError("the runner died: the probes stopped running");
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RunnerPhysicsStep);

}  // namespace

BENCHMARK_MAIN();
