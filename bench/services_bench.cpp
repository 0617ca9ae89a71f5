// The platform services' costs on the calling thread: recording an analytics event in the local
// sink (target: at most 2 µs, no blocking write: lines are buffered and written by the sink's
// own thread), the same through FirebaseSystem as the game records it (with the log off, as in
// a release build), and a frame that shows and closes an advert overlay (target: no allocation
// once the first advert has been shown).

#include "bench/support/BenchDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/CanvasSystem.h"
#include "game/services/FirebaseSystem.h"
#include "scenes/AdOverlay.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

engine::LocalAnalyticsOptions SinkOptions(const BenchDataFolder& folder) {
    engine::LocalAnalyticsOptions options;
    options.folder = folder.Path();
    options.maxBytes = 64u << 20;
    // Far more events than a game records: room enough that none is dropped while measuring.
    options.maxBufferBytes = 1u << 30;
    return options;
}

void BM_AnalyticsRecordEvent(benchmark::State& state) {
    BenchDataFolder folder("analytics");
    engine::LocalAnalytics sink(SinkOptions(folder));
    sink.SetUserId("0123456789ABCDEF0123456789ABCDEF");
    sink.SetCurrentScreen("Game", "Scene");
    const engine::AnalyticsParameter parameters[] = {
        {"Coins", int64_t{120}}, {"Distance", int64_t{850}}, {"Duration", 61.5}};
    for (auto _ : state) sink.LogEvent("Run_Ended", parameters);
    sink.Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsRecordEvent)->Unit(benchmark::kNanosecond);

void BM_FirebaseSystemLogEvent(benchmark::State& state) {
    BenchDataFolder folder("firebase");
    engine::EngineOptions options;
    options.headless = true;
    engine::Engine engine(options);
    engine.AddSubsystem<engine::LocalAnalytics>(SinkOptions(folder));
    game::FirebaseSystem& firebase = game::FirebaseSystem::Instance();
    firebase.InitializeFirebase();
    const game::FirebaseSystem::AnalyticsParameters parameters = {
        {"Coins", int64_t{120}}, {"Distance", int64_t{850}}, {"Duration", 61.5}};
    for (auto _ : state) firebase.LogEvent("Run_Ended", parameters);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FirebaseSystemLogEvent)->Unit(benchmark::kNanosecond);

// One advert from load to close, with every frame laid out and drawn into a 2D batch.
struct AdvertLoop {
    BenchDataFolder folder{"advert-overlay"};
    engine::Engine engine{[] {
        engine::EngineOptions options;
        options.headless = true;
        return options;
    }()};
    engine::LocalAdNetwork* network = nullptr;
    engine::Batch2D batch;

    AdvertLoop() {
        engine::LocalAdNetworkOptions options;
        options.loadSeconds = 0;
        options.adSeconds = 0.25;
        options.autoClose = true;
        network = &engine.AddSubsystem<engine::LocalAdNetwork>(options);
        network->Init("key", {});
        engine::SceneObject::Create("Overlays").AddComponent<scenes::AdOverlay>();
        Frame();
    }
    void Frame() {
        engine.RunFrame();
        batch.Begin({1080, 1920});
        engine::CanvasSystem::Draw(batch);
    }
    // Frames run for one advert.
    int Cycle() {
        int frames = 0;
        network->LoadInterstitial();
        while (!network->IsInterstitialReady()) Frame(), ++frames;
        network->ShowInterstitial("Pause_Menu");
        while (network->Playback().IsShowing()) Frame(), ++frames;
        Frame();
        return frames + 1;
    }
};

void BM_AdvertOverlayShowAndClose(benchmark::State& state) {
    AdvertLoop loop;
    loop.Cycle();  // the first advert builds what the overlay keeps
    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        frames += static_cast<uint64_t>(loop.Cycle());
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs_per_advert"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    state.counters["frames_per_advert"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(BM_AdvertOverlayShowAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
