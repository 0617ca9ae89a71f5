// The game scene in a run, headless: the streamed track with its obstacles, coins and pickups,
// the runner and its swipe input, the chaser, the camera rig, and the power-up manager's
// routines (magnet and double coins kept running all the time). Nobody steers, so the runner
// runs into an obstacle every few seconds; deaths are revived at once through the revive
// offer's path, so the run never ends, and only the steps and frames of a running runner are
// timed (its probes run, the world streams ahead of it).
//
//   BM_GameScenePhysicsStep  one physics step (every component's step hook, the collision
//                            world and its trigger contacts); target 60 us
//   BM_GameSceneFrame        one headless frame of 1/60 s (5 frames in 6 hold a physics
//                            step); target 120 us
//
// Both report the heap allocations per iteration once the pools have grown (after a minute of
// running); what remains comes with the deaths (their analytics events), not with running.

#include "bench/support/BenchDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PrefsSaver.h"
#include "engine/routine/Routine.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "scenes/GameScenes.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Times the physics steps: from the network poll (just before the first step of a frame) or
// the end of the previous step, to the end of the collision world's step. Added after the
// physics world, so its step hook runs after the world's.
class StepTimer final : public Subsystem {
public:
    void OnPoll() override { _start = Clock::now(); }
    void OnPhysicsWorldStep(float /*dt*/) override {
        const Clock::time_point now = Clock::now();
        last = std::chrono::duration<double>(now - _start).count();
        ++steps;
        _start = now;
    }
    double last = 0;
    uint64_t steps = 0;

private:
    Clock::time_point _start;
};

// Keeps the run going: a death is revived at once (through the revive offer's path, before the
// chaser's catch can ask for the game-over check), and the magnet and double coins start again
// whenever they end.
class RunKeeper : public Component {
public:
    void OnEnable() override {
        game::MainCharacterController::CharacterEvent.OnDie.Subscribe(this, &RunKeeper::Died);
        game::PowerUpManager::OnDeactivatePowerUp.Subscribe(this, &RunKeeper::Ended);
    }
    void OnDisable() override {
        game::MainCharacterController::CharacterEvent.OnDie.Unsubscribe(this, &RunKeeper::Died);
        game::PowerUpManager::OnDeactivatePowerUp.Unsubscribe(this, &RunKeeper::Ended);
    }
    void Died(int /*direction*/) {
        ++deaths;
        game::InvokeAfter(*this, [] { game::PowerUpManager::Instance().Revive(); }, 0.0f);
    }
    void Ended(game::EPowerUpType type) {
        if (type == game::EPowerUpType::Magnet || type == game::EPowerUpType::CoinDouble) {
            game::PowerUpManager::Instance().ActivatePowerUp(type);
        }
    }
    int deaths = 0;
};

// An engine with the game's scenes, in a run, on a data folder of its own.
struct GameRun {
    GameRun() {
        engine = std::make_unique<Engine>();
        scenes::RegisterGameScenes(*engine);
        timer = &engine->AddSubsystem<StepTimer>();
        engine->AddSubsystem<PrefsSaver>();

        // A player past the tutorial without consumables: the run starts without the offer.
        game::PlayerData record;
        record.IsFTUEComplete = true;
        for (auto& [type, count] : record.ConsumablesCount) count = 0;
        game::LocalDataManager::Instance().SetData("PlayerData", record);
        engine->Scenes().LoadScene(scenes::kGameSceneIndex);
        engine->RunFrames(2);
        keeper = &SceneObject::Create("RunKeeper").AddComponent<RunKeeper>();
        engine->RunSeconds(0.5);
        game::GameManager::Instance().CheckStartGame();
        engine->RunSeconds(2.0);  // the camera's start animation
        game::PowerUpManager& powerUps = game::PowerUpManager::Instance();
        powerUps.ActivatePowerUp(game::EPowerUpType::Magnet);
        powerUps.ActivatePowerUp(game::EPowerUpType::CoinDouble);
        engine->RunSeconds(60.0);  // pools and buffers reach their working size
    }
    bool Running() const { return game::GameManager::Instance().IsGameStarted && !game::GameManager::Instance().IsGameOver; }
    const game::MainCharacterController& Runner() const {
        return *World::Current().FindObjectOfType<game::MainCharacterController>();
    }
    float RunnerZ() const { return Runner().Node().Position().z; }

    BenchDataFolder folder{"powerups"};
    std::unique_ptr<Engine> engine;
    StepTimer* timer = nullptr;
    RunKeeper* keeper = nullptr;
};

void Report(benchmark::State& state, const GameRun& run, uint64_t allocations, float fromZ, int deathsBefore) {
    if (!run.Running()) state.SkipWithError("the run ended");
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["track_units"] = run.RunnerZ() - fromZ;
    state.counters["deaths"] = run.keeper->deaths - deathsBefore;
}

void BM_GameScenePhysicsStep(benchmark::State& state) {
    GameRun run;
    const float fromZ = run.RunnerZ();
    const int deaths = run.keeper->deaths;
    const uint64_t allocationsBefore = AllocationCounter::Count();
    const game::MainCharacterController& runner = run.Runner();
    for (auto _ : state) {
        // The next step of a running runner.
        for (;;) {
            const uint64_t steps = run.timer->steps;
            const bool alive = !runner.IsDead();
            run.engine->RunFrame();
            if (run.timer->steps != steps && alive && !runner.IsDead()) break;
        }
        state.SetIterationTime(run.timer->last);
    }
    Report(state, run, AllocationCounter::Count() - allocationsBefore, fromZ, deaths);
}
BENCHMARK(BM_GameScenePhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrame(benchmark::State& state) {
    GameRun run;
    const float fromZ = run.RunnerZ();
    const int deaths = run.keeper->deaths;
    const uint64_t allocationsBefore = AllocationCounter::Count();
    const game::MainCharacterController& runner = run.Runner();
    for (auto _ : state) {
        // The next frame of a running runner.
        for (;;) {
            const bool alive = !runner.IsDead();
            const Clock::time_point start = Clock::now();
            run.engine->RunFrame();
            if (alive && !runner.IsDead()) {
                state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
                break;
            }
        }
    }
    Report(state, run, AllocationCounter::Count() - allocationsBefore, fromZ, deaths);
}
BENCHMARK(BM_GameSceneFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
