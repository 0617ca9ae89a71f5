// The run HUD's cost: the game scene's screens as the layout builds them (the HUD with its
// distance, coins, four power-up timers and consumable icons; the offer, the pause screen and
// the store, hidden; a toast up), with the distance and the coins changing and the four timers
// draining every frame.
//
//   BM_HudFrameCpu     an engine frame headless plus the canvases laid out and batched on the CPU
//                      (target: 0.15 ms, no allocation per frame)
//   BM_DrawGl          the renderer's frame of an empty view at 540x960, waited for with glFinish,
//                      without and with the HUD: the difference is what drawing the HUD adds
//                      (target: 0.5 ms under software GL: run under `xvfb-run` with
//                      LIBGL_ALWAYS_SOFTWARE=1)
//   BM_HudDrawGl       the same two frames interleaved in one run (the HUD's canvases drawn every
//                      other frame), so that a busy machine slows both alike: `hud_ms` is the
//                      frame with the HUD less the frame without it, each taken at its fastest
//                      tenth (target 0.5)

#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasSystem.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/ui/framework/UIToastNotification.h"
#include "scenes/ui/RunScreens.h"
#include "scenes/ui/StandardPanels.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace engine;

namespace {

struct HudScene {
    // `switchable`: the canvases draw through an overlay that draws them only while `hudShown`.
    HudScene(bool windowed, bool withHud, bool switchable = false) {
        Prefs::Open(std::filesystem::temp_directory_path() / "zarvo-bench-hud-prefs.json");
        engine = std::make_unique<Engine>();
        engine->Input().SetScreenSize(540, 960);
        if (windowed) {
            WindowOptions options;
            options.vsync = false;
            window = &engine->AddSubsystem<Window>(options);
        }
        renderer = &engine->AddSubsystem<Renderer>(window);
        if (withHud) {
            scenes::RegisterStandardPanelTemplates();
            if (switchable) {
                renderer->AddOverlay(scenes::kUiOverlayOrder, [this](Batch2D& batch) {
                    if (hudShown) CanvasSystem::Draw(batch);
                });
            } else {
                scenes::AttachUiToRenderer(*engine);
            }
            // Built as a scene, as the game builds them: the whole layout comes to life at once.
            engine->Scenes().Register("Hud", [] {
                scenes::BuildUiRoot();
                scenes::BuildRunScreens();
            });
            engine->Scenes().LoadScene(0);
            engine->RunFrames(1);
            game::GameManager::Instance().IsGameStarted = true;
            engine->RunFrames(2);
            for (game::EPowerUpType type : game::kAllPowerUpTypes) game::PowerUpManager::OnActivatePowerUp.Raise(type, 1e6f);
            game::UIToastNotification::TriggerToast("Progress can't be saved: the disk is full", 0);
        }
        // After the scene load, which would take it away.
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        engine->RunFrames(30);  // fades done, lists grown
    }
    ~HudScene() {
        engine.reset();
        Prefs::Close();
    }

    // The run's figures change every frame.
    void Advance() {
        ++frame;
        game::GameManager::OnUpdateRunDistance.Raise(frame);
        game::GameManager::OnCoinCollected.Raise(frame / 3);
        engine->RunFrame();
    }

    std::unique_ptr<Engine> engine;
    Window* window = nullptr;
    Renderer* renderer = nullptr;
    int frame = 0;
    bool hudShown = true;
};

void Report(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_HudFrameCpu(benchmark::State& state) {
    HudScene scene(false, true);
    Batch2D batch;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        scene.Advance();
        batch.Begin({540, 960});
        CanvasSystem::Draw(batch);
        benchmark::DoNotOptimize(batch.QuadCount());
    }
    Report(state, AllocationCounter::Count() - before);
    state.counters["quads"] = batch.QuadCount();
    // Draw calls, and the textures they switch between (each switch ends a draw call).
    state.counters["draws"] = static_cast<double>(batch.Commands().size());
    int textures = 0;
    for (size_t i = 0; i < batch.Commands().size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i; ++j) seen = seen || batch.Commands()[j].texture == batch.Commands()[i].texture;
        textures += seen ? 0 : 1;
    }
    state.counters["textures"] = textures;
}
BENCHMARK(BM_HudFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_DrawGl(benchmark::State& state) {
    HudScene scene(std::getenv("DISPLAY") != nullptr, state.range(0) != 0);
    if (scene.renderer->IsHeadless()) {
        state.SkipWithError("no OpenGL 3.3 window: run under xvfb-run");
        return;
    }
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Advance();
        state.ResumeTiming();
        scene.renderer->DrawFrame();
        glFinish();
    }
    Report(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_DrawGl)->ArgName("hud")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The fastest tenth's bound: what a frame costs when the machine's other work stays out of its
// way (a busy machine's stalls land on some frames of either kind and move the median).
double LowDecile(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    const size_t at = samples.size() / 10;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

void BM_HudDrawGl(benchmark::State& state) {
    HudScene scene(std::getenv("DISPLAY") != nullptr, true, true);
    if (scene.renderer->IsHeadless()) {
        state.SkipWithError("no OpenGL 3.3 window: run under xvfb-run");
        return;
    }
    std::vector<double> without, with;
    without.reserve(1 << 16);
    with.reserve(1 << 16);
    auto timedFrame = [&scene](bool hud) {
        scene.hudShown = hud;
        scene.Advance();
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        scene.renderer->DrawFrame();
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        const double off = timedFrame(false);
        const double on = timedFrame(true);
        without.push_back(off);
        with.push_back(on);
        state.SetIterationTime((off + on) / 1000.0);
    }
    const double off = LowDecile(without), on = LowDecile(with);
    state.counters["without_ms"] = off;
    state.counters["with_ms"] = on;
    state.counters["hud_ms"] = on - off;
}
BENCHMARK(BM_HudDrawGl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
