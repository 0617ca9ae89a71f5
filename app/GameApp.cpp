#include "app/GameApp.h"

#include "app/LevelCheck.h"
#include "app/UiGallery.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/util/Log.h"
#include "scenes/GameScenes.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace app {

std::string GameApp::SummaryJson(const RunFigures& f) {
    nlohmann::ordered_json j;
    j["seed"] = f.seed;
    j["frames"] = f.frames;
    j["game_seconds"] = f.gameSeconds;
    j["wall_seconds"] = f.wallSeconds;
    j["sim_speed"] = f.wallSeconds > 0 ? f.gameSeconds / f.wallSeconds : 0.0;
    return j.dump();
}

namespace {

// The window, the renderer and the sound, or none of them headless. A windowed run on a machine
// without a display goes on headless, with a warning, rather than failing.
void AddFrontEnd(engine::Engine& engine, const Options& options) {
    engine::Window* window = nullptr;
    if (!options.headless) {
        engine::WindowOptions wo;
        wo.width = options.windowWidth;
        wo.height = options.windowHeight;
        wo.fullscreen = options.fullscreen;
        window = &engine.AddSubsystem<engine::Window>(wo);
        if (!window->IsOpen()) {
            engine::Log::Warning("No display could be opened: running headless");
            window = nullptr;
        }
    }
    engine.AddSubsystem<engine::Renderer>(window);
    engine.AddSubsystem<engine::AudioDevice>(/*silent=*/window == nullptr);
}

}  // namespace

int GameApp::Run() {
    using engine::Log;
    if (!options_.dataDir.empty()) engine::DataFolder::SetPath(options_.dataDir);
    const auto dataDir = engine::DataFolder::Path();
    Log::AddSink(Log::MakeConsoleSink(options_.quiet, options_.summary));
    Log::AddSink(Log::MakeFileSink((dataDir / "log.txt").string()));
    engine::Prefs::Open(dataDir / "prefs.json");

    // The tools run instead of the game, with the same log and data folder.
    if (!options_.checkLevelPath.empty()) return Finish(RunLevelCheck(options_.checkLevelPath));
    if (options_.uiGallery) return Finish(RunUiGallery(options_.headless, options_.screenshotPath));

    const auto wallStart = std::chrono::steady_clock::now();
    RunFigures figures;
    int exitCode = 0;
    {
        engine::EngineOptions eo;
        eo.headless = options_.headless;
        eo.seed = options_.seed;
        engine::Engine engine(eo);
        AddFrontEnd(engine, options_);
        auto& http = engine.AddSubsystem<engine::HttpClient>();
        engine.AddSubsystem<engine::Reachability>(http);
        engine.AddSubsystem<engine::PhysicsWorld>();
        scenes::RegisterGameScenes(engine);
        engine.Scenes().LoadScene(scenes::kSplashSceneIndex);

        const bool screenshot = !options_.screenshotPath.empty();
        while (!engine.QuitRequested()) {
            engine.RunFrame();
            const double now = engine.GetClock().gameTime + 1e-9;
            if (screenshot && now >= options_.screenshotAt) {
                auto* renderer = engine.GetSubsystem<engine::Renderer>();
                if (!renderer->CaptureFrame(options_.screenshotPath)) exitCode = 1;
                break;
            }
            if (options_.seconds && now >= *options_.seconds) break;
        }
        engine.Shutdown();
        figures.seed = options_.seed;
        figures.frames = engine.GetClock().frameCount;
        figures.gameSeconds = engine.GetClock().gameTime;
    }
    figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (options_.summary) std::printf("%s\n", SummaryJson(figures).c_str());
    return Finish(exitCode);
}

int GameApp::Finish(int exitCode) {
    engine::Prefs::Close();
    engine::Log::RemoveAllSinks();
    return exitCode;
}

}  // namespace app
