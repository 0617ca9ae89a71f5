// The world's streaming, on the game's own templates and level data: laying one segment with its
// pattern, a coin batch and its brand holders (target: 50 us), the heap traffic of streaming once
// warmed up (target: none), and pools over 30 minutes of game time (target: constant sizes).
//
// A ghost runner stands in for the runner: a kinematic sphere named like it (so segments start
// their vehicles) that travels at the top speed and never collides, with the world's travelling
// points on it. The 30-minute run adds scooter flights and revives every so often.

#include "bench/support/BenchDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PrefsSaver.h"
#include "engine/physics/SphereCollider.h"
#include "engine/util/Random.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/world/CollectableSpawner.h"
#include "game/world/LevelDataLoader.h"
#include "game/world/LevelManager.h"
#include "game/world/ObstacleGenerator.h"
#include "game/world/PlatformGenerator.h"
#include "scenes/world/WorldRig.h"
#include "scenes/world/WorldTuning.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace engine;

namespace {

constexpr float kSpeed = 25.0f;

struct BenchWorld {
    BenchWorld() {
        engine = std::make_unique<Engine>();
        engine->AddSubsystem<PhysicsWorld>();
        engine->AddSubsystem<PrefsSaver>();
        Random::Seed(1);
        game::GameManager::Instance();
        game::PowerUpManager::Instance();

        ghost = &SceneObject::Create("Zarvo");
        ghost->SetLayer(scenes::kRunnerLayer);
        ghost->Node().SetPosition({0, scenes::kGroundHeight, 0});
        auto& body = ghost->AddComponent<SphereCollider>(0.4f, Vec3{0, 0.9f, 0});
        body.SetTrigger(true);
        body.SetKinematicBody(true);
        rig = scenes::BuildWorldRig(nullptr, *ghost, nullptr);
        engine->RunFrames(1);
        const game::LevelData data = game::LevelDataLoader::Load();
        rig.Level->LevelDataLoaded(false, data);
        engine->RunFrames(2);  // the run start lays the first segments
        game::GameManager::Instance().IsGameStarted = true;
    }
    // One frame with the ghost running at the top speed.
    void Frame() {
        ghost->Node().Translate({0, 0, kSpeed / 60.0f});
        engine->RunFrame();
    }

    BenchDataFolder folder{"world"};
    std::unique_ptr<Engine> engine;
    SceneObject* ghost = nullptr;
    scenes::WorldRig rig;
};

void BM_LaySegment(benchmark::State& state) {
    BenchWorld w;
    // The driver's per-frame step is timed on its own: the ghost moves a segment length and the
    // frame (physics, tweens, the rest of the world) runs with the driver switched off.
    w.rig.Level->SetEnabled(false);
    const auto stream = [&](bool timed, uint64_t& allocations) {
        w.ghost->Node().Translate({0, 0, scenes::kSegmentLength});
        w.engine->RunFrame();
        const uint64_t before = AllocationCounter::Count();
        const auto start = std::chrono::steady_clock::now();
        w.rig.Level->OnUpdate();
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCounter::Count() - before;
        return timed ? std::chrono::duration<double>(end - start).count() : 0.0;
    };
    uint64_t warmUp = 0;
    for (int i = 0; i < 1000; ++i) stream(false, warmUp);
    uint64_t allocations = 0;
    for (auto _ : state) state.SetIterationTime(stream(true, allocations));
    state.counters["allocs_per_segment"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["segments"] = benchmark::Counter(static_cast<double>(w.rig.Platforms->PlatformCount()));
}
// One iteration lays one segment with its pattern, one coin batch and the brand holders, and frees
// what fell behind (target: 50 us, no allocation).
BENCHMARK(BM_LaySegment)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

struct PoolSizes {
    size_t segments = 0, obstacles = 0, coins = 0, activeCoins = 0;
    bool operator==(const PoolSizes&) const = default;
};

PoolSizes Pools(const BenchWorld& w) {
    return {w.rig.Platforms->PlatformPool().size(), w.rig.Obstacles->ObstaclePool().size(),
            w.rig.Collectables->CoinPool().size(), w.rig.Collectables->ActiveCoins().size()};
}

void BM_ThirtyMinutes(benchmark::State& state) {
    for (auto _ : state) {
        BenchWorld w;
        const int minute = 60 * 60;
        PoolSizes afterFive;
        uint64_t allocations = 0;
        size_t mostActiveCoins = 0;
        for (int frame = 0; frame < 30 * minute; ++frame) {
            // A scooter flight every three minutes, a death and revive every seven.
            if (frame % (3 * minute) == minute) {
                game::SafeInvoke(game::PowerUpManager::OnActivatePowerUp, game::EPowerUpType::Scooter, 10.0f);
            }
            if (frame % (3 * minute) == minute + 390) game::SafeInvoke(game::PowerUpManager::OnScooterPreDeactivate);
            if (frame % (7 * minute) == 2 * minute) {
                game::SafeInvoke(game::MainCharacterController::CharacterEvent.OnDie, 0);
                game::SafeInvoke(game::MainCharacterController::CharacterEvent.OnRevive);
            }
            const uint64_t before = AllocationCounter::Count();
            w.Frame();
            if (frame >= 5 * minute) allocations += AllocationCounter::Count() - before;
            if (frame == 5 * minute) afterFive = Pools(w);
            mostActiveCoins = std::max(mostActiveCoins, w.rig.Collectables->ActiveCoins().size());
        }
        const PoolSizes end = Pools(w);
        state.counters["segment_pool"] = benchmark::Counter(static_cast<double>(end.segments));
        state.counters["obstacle_pool"] = benchmark::Counter(static_cast<double>(end.obstacles));
        state.counters["coin_pool"] = benchmark::Counter(static_cast<double>(end.coins));
        state.counters["most_laid_coins"] = benchmark::Counter(static_cast<double>(mostActiveCoins));
        state.counters["segments_laid"] = benchmark::Counter(static_cast<double>(w.rig.Platforms->PlatformCount()));
        state.counters["allocs_after_5min"] = benchmark::Counter(static_cast<double>(allocations));
        if (end.segments != afterFive.segments || end.obstacles != afterFive.obstacles || end.coins != afterFive.coins) {
            state.SkipWithError("a pool grew after the first five minutes");
        }
    }
}
// 30 minutes of game time at the top speed (108,000 frames): every pool keeps the size it had
// after five minutes, and the frames after warm-up allocate nothing.
BENCHMARK(BM_ThirtyMinutes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
