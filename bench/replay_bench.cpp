// From the runner's death to the next run, the way a player goes through it: the game as the
// executable plays it headless with the autopilot (GameSession, the real scenes, seed 1), ten
// deaths without an extra life in the stock, each answered by the revive offer's countdown, the
// game-over result and its replay button. Reported per death, in game time: the chaser's catch
// (death to the offer), the offer's window (the offer to the end of the run), and the way back
// (the end of the run to the next run's start: the result's one-second wait and fade, the press,
// both scene loads and the menu's 0.1 s); and per reload, the CPU time and the heap blocks of the
// frames in which a scene load completed (the first scene, then the game scene).
//
// Targets: death to the next run 1.5 s of game time or less beyond the offer's window; a reload
// (both scenes) 50 ms of CPU or less.

#include "app/GameSession.h"
#include "bench/support/BenchDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "scenes/RunnerTemplate.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

using game::GameManager;

constexpr int kDeaths = 10;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Running() {
    if (!GameManager::HasInstance() || !GameManager::Instance().IsGameStarted) return false;
    engine::SceneObject* runner = engine::World::Current().Find(scenes::kRunnerName);
    auto* c = runner ? runner->GetComponent<game::MainCharacterController>() : nullptr;
    return c && !c->IsDead() && c->CurrentMoveSpeed() > 0;
}

void BM_DeathToReplay(benchmark::State& state) {
    const BenchDataFolder folder("replay");
    for (auto _ : state) {
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 1;
        // No advert ever fills: the offer can only run out, as the deaths measured here do (a
        // rewarded advert would revive the runner, an interstitial would play over the result).
        options.ads = "fill=0";
        app::GameSession session(options);
        double offeredAt = 0, overAt = 0, startedAt = 0;
        bool loaded = false;
        const auto offer = GameManager::OnShowTapToContinue.Subscribe([&] { offeredAt = session.GameSeconds(); });
        const auto over = GameManager::OnGameOver.Subscribe([&](int, int, int) { overAt = session.GameSeconds(); });
        const auto start = GameManager::OnGameStart.Subscribe([&] { startedAt = session.GameSeconds(); });
        const auto load = engine::SceneManager::SceneLoaded().Subscribe([&](engine::Scene&, engine::SceneLoadMode) { loaded = true; });

        double catchSum = 0, offerSum = 0, backSum = 0, backMax = 0;
        double reloadCpuFirst = 0, reloadCpuSum = 0, reloadCpuMax = 0;
        uint64_t reloadAllocFirst = 0, reloadAllocLater = 0;
        while (!Running()) session.RunFrame();
        for (int death = 0; death < kDeaths; ++death) {
            const double until = session.GameSeconds() + 5;
            while (session.GameSeconds() < until) session.RunFrame();
            GameManager::Instance().GetPlayerData().ConsumablesCount.Set(game::EConsumables::ExtraLife, 0);
            startedAt = 0;
            const double diedAt = session.GameSeconds();
            engine::World::Current().Find(scenes::kRunnerName)->GetComponent<game::MainCharacterController>()->Die(0);
            double reloadCpu = 0;
            uint64_t reloadAllocs = 0;
            while (startedAt == 0) {
                loaded = false;
                const double cpu = CpuSeconds();
                const uint64_t allocs = AllocationCounter::Count();
                session.RunFrame();
                if (loaded) {
                    reloadCpu += CpuSeconds() - cpu;
                    reloadAllocs += AllocationCounter::Count() - allocs;
                }
            }
            while (!Running()) session.RunFrame();
            catchSum += offeredAt - diedAt;
            offerSum += overAt - offeredAt;
            const double back = startedAt - overAt;
            backSum += back;
            backMax = std::max(backMax, (startedAt - diedAt) - (overAt - offeredAt));
            if (death == 0) {
                reloadCpuFirst = reloadCpu;
                reloadAllocFirst = reloadAllocs;
            } else {
                reloadCpuSum += reloadCpu;
                reloadCpuMax = std::max(reloadCpuMax, reloadCpu);
                reloadAllocLater = std::max(reloadAllocLater, reloadAllocs);
            }
        }
        GameManager::OnShowTapToContinue.Unsubscribe(offer);
        GameManager::OnGameOver.Unsubscribe(over);
        GameManager::OnGameStart.Unsubscribe(start);
        engine::SceneManager::SceneLoaded().Unsubscribe(load);
        session.Shutdown();

        state.counters["catch_s"] = catchSum / kDeaths;
        state.counters["offer_window_s"] = offerSum / kDeaths;
        state.counters["back_to_run_s"] = backSum / kDeaths;
        state.counters["death_to_run_beyond_offer_max_s"] = backMax;
        state.counters["reload_cpu_ms_first"] = reloadCpuFirst * 1000;
        state.counters["reload_cpu_ms_mean"] = reloadCpuSum * 1000 / (kDeaths - 1);
        state.counters["reload_cpu_ms_max"] = reloadCpuMax * 1000;
        state.counters["reload_allocs_first"] = static_cast<double>(reloadAllocFirst);
        state.counters["reload_allocs_later_max"] = static_cast<double>(reloadAllocLater);
    }
    engine::Templates::Clear();
}
BENCHMARK(BM_DeathToReplay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
