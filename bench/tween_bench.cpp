// Tween manager costs: stepping many active tweens, and starting and ending tweens in steady
// state. Heap allocations are counted by the benchmarks' counting allocator; every benchmark
// reports `allocs_per_frame`, which must read 0 once the pool has warmed up.

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;
namespace Tweens = engine::Tweens;

constexpr float kFrame = 1.0f / 60.0f;

// Counts the allocations made while it lives: only the timed loop, not set-up.
struct Counting {
    Counting() : start(AllocationCounter::Count()) {}
    long Made() const { return static_cast<long>(AllocationCounter::Count() - start); }
    uint64_t start;
};

void Report(benchmark::State& state, long allocations, int tweensPerFrame) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * tweensPerFrame,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * tweensPerFrame);
}

// 10,000 active float tweens advanced each frame, with the default ease (range 1 = 0) or the
// in-out sine of panel slides (range 1 = 1). Endless yoyo loops keep them all active.
void BM_AdvanceActiveFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Ease ease = state.range(1) == 0 ? engine::kDefaultEase : Ease::InOutSine;
    state.SetLabel(engine::EaseName(ease));
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 500))
            .SetEase(ease)
            .SetLoops(-1, LoopType::Yoyo);
    }
    manager.Advance(kFrame, kFrame);  // every tween has started
    long allocations = 0;
    {
        Counting counting;
        for (auto _ : state) {
            manager.Advance(kFrame, kFrame);
            benchmark::ClobberMemory();
        }
        allocations = counting.Made();
    }
    benchmark::DoNotOptimize(values.data());
    Report(state, allocations, count);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_AdvanceActiveFloatTweens)->Args({10000, 0})->Args({10000, 1});

// Short tweens that end every few frames and start a replacement from their completion, as UI
// fades and slides do: after warm-up, starting and ending tweens allocates nothing.
void BM_SteadyStateStartAndComplete(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    struct Spawner {
        static void Start(float* v, int i) {
            Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, *v > 0.5f ? 0.0f : 1.0f,
                       kFrame * static_cast<float>(2 + i % 7))
                .SetId(i % 16)
                .OnComplete([v, i] { Start(v, i); });
        }
    };
    // At most every tween and its replacement are alive at once.
    manager.Reserve(2 * count);
    for (int i = 0; i < count; ++i) Spawner::Start(&values[static_cast<size_t>(i)], i);
    for (int i = 0; i < 10; ++i) manager.Advance(kFrame, kFrame);
    long allocations = 0;
    {
        Counting counting;
        for (auto _ : state) {
            manager.Advance(kFrame, kFrame);
            benchmark::ClobberMemory();
        }
        allocations = counting.Made();
    }
    Report(state, allocations, count);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_SteadyStateStartAndComplete)->Arg(1000);

// Endless incremental sequences (the loader spinner's shape: a wait, then a zero-length turn),
// plus a timeline of chained fades.
void BM_AdvanceSequences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    std::vector<engine::Quat> spins(static_cast<size_t>(count));
    std::vector<float> alphas(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        engine::Quat* q = &spins[static_cast<size_t>(i)];
        Tweens::Sequence()
            .AppendInterval(0.1f)
            .Append(Tweens::RotateBy([q] { return *q; }, [q](engine::Quat r) { *q = r; }, {0, 0, 45}, 0))
            .SetLoops(-1, LoopType::Incremental);
        float* a = &alphas[static_cast<size_t>(i)];
        Tweens::Sequence()
            .Append(Tweens::To([a] { return *a; }, [a](float x) { *a = x; }, 1.0f, 0.5f))
            .AppendInterval(0.5f)
            .Append(Tweens::To([a] { return *a; }, [a](float x) { *a = x; }, 0.0f, 0.5f))
            .SetLoops(-1, LoopType::Restart);
    }
    manager.Advance(kFrame, kFrame);
    long allocations = 0;
    {
        Counting counting;
        for (auto _ : state) {
            manager.Advance(kFrame, kFrame);
            benchmark::ClobberMemory();
        }
        allocations = counting.Made();
    }
    Report(state, allocations, 2 * count);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_AdvanceSequences)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
