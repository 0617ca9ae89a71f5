// An hour of the game as the executable plays it headless with the autopilot (GameSession, the
// real scenes, a fresh data folder, the log off): the cost of every 1/60 s frame, from the
// splash screen on, as percentiles (whole microseconds, as the session keeps them); the speed
// against real time; the peak memory; the heap traffic after the first minute; and how the
// autopilot played (runs, distances, coins, deaths, stumbles, power-ups, decisions without a plan
// through).
//
// Targets: 1,500 x real time or more over the hour (sim_speed), peak RSS 35 MB or less, no heap
// allocation after the first minute (allocations, and allocs_per_frame, 0), the autopilot's median run 2,000
// distance units or more at seed 1. The median counts the run still under way at the end: the
// autopilot's runs are often longer than the hour. Wall-clock figures move with the machine's
// load: compare runs made side by side.

#include "app/GameSession.h"
#include "app/RunStats.h"
#include "app/autopilot/Autopilot.h"
#include "bench/support/BenchDataFolder.h"
#include "engine/core/Templates.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGameSeconds = 3600;
// Heap traffic is counted after the first minute: the splash, the scene loads and the first
// run's set-up allocate by design.
constexpr double kWarmUpSeconds = 60;

void BM_SoakHour(benchmark::State& state) {
    const BenchDataFolder folder("soak");

    for (auto _ : state) {
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 1;
        const Clock::time_point start = Clock::now();
        app::GameSession session(options);
        while (session.GameSeconds() < kWarmUpSeconds) session.RunFrame();
        const uint64_t allocationsBefore = AllocationCounter::Count();
        const uint64_t framesBefore = session.Costs().Count();
        while (session.GameSeconds() < kGameSeconds) session.RunFrame();
        const uint64_t allocations = AllocationCounter::Count() - allocationsBefore;
        const auto steadyFrames = static_cast<double>(session.Costs().Count() - framesBefore);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        session.Shutdown();
        state.SetIterationTime(wall);

        const app::RunStats& stats = session.Stats();
        const app::FrameCosts& costs = session.Costs();
        const auto frames = static_cast<double>(costs.Count());
        state.counters["frames"] = frames;
        state.counters["frame_mean_us"] = costs.MeanMicroseconds();
        state.counters["frame_p50_us"] = costs.PercentileMicroseconds(0.50);
        state.counters["frame_p90_us"] = costs.PercentileMicroseconds(0.90);
        state.counters["frame_p99_us"] = costs.PercentileMicroseconds(0.99);
        state.counters["frame_p999_us"] = costs.PercentileMicroseconds(0.999);
        state.counters["frame_max_us"] = costs.MaxMicroseconds();
        state.counters["sim_speed"] = kGameSeconds / wall;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / steadyFrames;
        state.counters["allocations"] = static_cast<double>(allocations);
        state.counters["peak_rss_mb"] = app::RunStats::PeakRssMb();
        state.counters["runs"] = stats.Runs();
        state.counters["best_distance"] = stats.BestDistance();
        state.counters["median_distance"] = stats.MedianDistance();
        state.counters["deaths"] = stats.Deaths();
        state.counters["stumbles"] = stats.Stumbles();
        state.counters["coins"] = static_cast<double>(stats.TotalCoins());
        state.counters["powerups"] = stats.PowerUps();
        state.counters["gambles"] = static_cast<double>(session.Pilot()->Gambles());
    }

    engine::Templates::Clear();
}
BENCHMARK(BM_SoakHour)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
