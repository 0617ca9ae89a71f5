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

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace engine;

namespace {

struct HudScene {
    HudScene(bool windowed, bool withHud) {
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
            scenes::AttachUiToRenderer(*engine);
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

}  // namespace

BENCHMARK_MAIN();
