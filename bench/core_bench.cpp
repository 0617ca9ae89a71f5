// The engine core's costs: per-frame hooks of many components, resuming a routine, and the heap
// traffic of a steady-state frame (counted with a replaced global allocator).

#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace engine;

namespace {

class Spinner : public Component {
public:
    void OnUpdate() override { angle += 1.0f; }
    float angle = 0;
};

class Host : public Component {};

// Engines here never touch the player's data folder.
struct BenchEngine {
    BenchEngine() {
        Prefs::Open(std::filesystem::temp_directory_path() / "zarvo-bench-prefs.json");
        engine = std::make_unique<Engine>();
    }
    ~BenchEngine() {
        engine.reset();
        Prefs::Close();
    }
    std::unique_ptr<Engine> engine;
};

void BM_PerFrameHooks(benchmark::State& state) {
    BenchEngine b;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) SceneObject::Create("spinner").AddComponent<Spinner>();
    // Pooled objects that are switched off cost nothing per frame.
    for (int i = 0; i < count; ++i) SceneObject::Create("idle").AddComponent<Host>();
    b.engine->RunFrames(3);
    for (auto _ : state) b.engine->GetWorld().RunStartsAndUpdates();
    state.SetItemsProcessed(state.iterations() * count);
}
// One iteration is one frame's per-frame hooks for 10,000 components (target: 0.2 ms).
BENCHMARK(BM_PerFrameHooks)->Arg(10000);

Routine Forever() {
    for (;;) co_await NextFrame();
}

void BM_RoutineResume(benchmark::State& state) {
    BenchEngine b;
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    const int count = 1000;
    for (int i = 0; i < count; ++i) host.StartRoutine(Forever());
    RoutineScheduler& routines = b.engine->Routines();
    uint64_t frame = 10;
    for (auto _ : state) {
        routines.BeginFrame(++frame);
        routines.RunFramePhase(0, 0);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// Items per second: routine resumes (target: 50 ns each).
BENCHMARK(BM_RoutineResume);

class Busy : public Component {
public:
    void OnStart() override { StartRoutine(Tick()); }
    void OnUpdate() override { Node().SetLocalPosition(Node().LocalPosition() + Vec3{0, 0, 0.1f}); }
    void OnPhysicsStep() override { speed += 0.01f; }
    Routine Tick() {
        for (;;) {
            co_await WaitForSeconds(0.25f);
            Owner().SetActive(true);
        }
    }
    float speed = 0;
};

void BM_SteadyFrameAllocations(benchmark::State& state) {
    BenchEngine b;
    for (int i = 0; i < 500; ++i) SceneObject::Create("busy").AddComponent<Busy>();
    b.engine->RunFrames(120);  // warm every buffer up
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        b.engine->RunFrame();
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyFrameAllocations);

}  // namespace

BENCHMARK_MAIN();
