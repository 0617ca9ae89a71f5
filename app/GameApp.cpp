#include "app/GameApp.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Log.h"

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

int GameApp::Run() {
    using engine::Log;
    if (!options_.dataDir.empty()) engine::DataFolder::SetPath(options_.dataDir);
    const auto dataDir = engine::DataFolder::Path();
    Log::AddSink(Log::MakeConsoleSink(options_.quiet, options_.summary));
    Log::AddSink(Log::MakeFileSink((dataDir / "log.txt").string()));
    engine::Prefs::Open(dataDir / "prefs.json");

    const auto wallStart = std::chrono::steady_clock::now();
    RunFigures figures;
    {
        engine::EngineOptions eo;
        eo.headless = options_.headless;
        eo.seed = options_.seed;
        engine::Engine engine(eo);
        if (engine.Scenes().SceneCountInBuild() > 0) engine.Scenes().LoadScene(0);

        while (!engine.QuitRequested()) {
            engine.RunFrame();
            if (options_.seconds && engine.GetClock().gameTime + 1e-9 >= *options_.seconds) break;
        }
        engine.Shutdown();
        figures.seed = options_.seed;
        figures.frames = engine.GetClock().frameCount;
        figures.gameSeconds = engine.GetClock().gameTime;
    }
    figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    engine::Prefs::Close();
    if (options_.summary) std::printf("%s\n", SummaryJson(figures).c_str());
    Log::RemoveAllSinks();
    return 0;
}

}  // namespace app
