#include "app/GameApp.h"

#include "app/autopilot/Autopilot.h"
#include "app/GameSession.h"
#include "app/RunStats.h"
#include "app/StartupClock.h"
#include "app/tools/LevelCheck.h"
#include "app/tools/UiGallery.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "scenes/GameScenes.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <nlohmann/json.hpp>

namespace app {

std::string GameApp::SummaryJson(const RunFigures& f) {
    nlohmann::ordered_json j;
    j["seed"] = f.seed;
    j["frames"] = f.frames;
    j["game_seconds"] = f.gameSeconds;
    j["wall_seconds"] = f.wallSeconds;
    j["startup_ms"] = std::round(f.startupMs * 10) / 10;
    j["sim_speed"] = f.wallSeconds > 0 ? f.gameSeconds / f.wallSeconds : 0.0;
    j["runs"] = f.runs;
    j["best_distance"] = f.bestDistance;
    j["median_distance"] = f.medianDistance;
    j["run_distances"] = f.runDistances;
    j["total_coins"] = f.totalCoins;
    j["deaths"] = f.deaths;
    j["stumbles"] = f.stumbles;
    j["powerups"] = f.powerUps;
    j["missions_completed"] = f.missionsCompleted;
    j["rewards_claimed"] = f.rewardsClaimed;
    j["adverts_watched"] = f.advertsWatched;
    j["peak_rss_mb"] = std::round(f.peakRssMb * 10) / 10;
    j["frame_us"] = {{"mean", std::round(f.frameMeanUs * 10) / 10},
                     {"p50", f.frameP50Us},
                     {"p99", f.frameP99Us},
                     {"max", std::round(f.frameMaxUs)}};
    nlohmann::ordered_json pools = nlohmann::ordered_json::object();
    for (const auto& [name, size] : f.pools) pools[name] = size;
    j["pools"] = pools;
    return j.dump();
}

std::string GameApp::ReadableSummary(const RunFigures& f) {
    const double speed = f.wallSeconds > 0 ? f.gameSeconds / f.wallSeconds : 0.0;
    std::string text = fmt::format("Played {:.0f} s of game time in {:.1f} s ({:.0f}x real time), seed {}\n", f.gameSeconds,
                                   f.wallSeconds, speed, f.seed);
    if (f.runs == 0) return text + "  No run was started.\n";
    text += fmt::format("  {} {}: best {} m, median {:.0f} m\n", f.runs, f.runs == 1 ? "run" : "runs", f.bestDistance,
                        f.medianDistance);
    text += fmt::format("  {} coins, {} {}, {} {}, {} power-ups\n", f.totalCoins, f.deaths, f.deaths == 1 ? "death" : "deaths",
                        f.stumbles, f.stumbles == 1 ? "stumble" : "stumbles", f.powerUps);
    return text;
}

void GameApp::AddPlayFigures(const GameSession& session, RunFigures& f) {
    const RunStats& stats = session.Stats();
    const FrameCosts& costs = session.Costs();
    f.frameMeanUs = costs.MeanMicroseconds();
    f.frameP50Us = costs.PercentileMicroseconds(0.5);
    f.frameP99Us = costs.PercentileMicroseconds(0.99);
    f.frameMaxUs = costs.MaxMicroseconds();
    f.runs = stats.Runs();
    f.bestDistance = stats.BestDistance();
    f.medianDistance = stats.MedianDistance();
    f.runDistances = stats.Distances();
    f.totalCoins = stats.TotalCoins();
    f.deaths = stats.Deaths();
    f.stumbles = stats.Stumbles();
    f.powerUps = stats.PowerUps();
    if (const Autopilot* pilot = session.Pilot()) {
        f.missionsCompleted = pilot->MissionsCompleted();
        f.rewardsClaimed = pilot->RewardsClaimed();
        f.advertsWatched = pilot->AdvertsWatched();
    }
    f.pools.clear();
    for (int i = 0; i < RunStats::kPoolCount; ++i) {
        const auto pool = static_cast<RunStats::Pool>(i);
        f.pools.emplace_back(std::string(RunStats::PoolName(pool)), stats.PoolSize(pool));
    }
}

int GameApp::Run() {
    using engine::Log;
#ifdef __GLIBC__
    // One heap for every thread, set before any thread starts. The game's threads (painting
    // ahead, the sound bank, the driver's rasterizer) allocate little and rarely, so they gain
    // nothing from heaps of their own, and each such heap keeps megabytes resident that the
    // others cannot reuse.
    mallopt(M_ARENA_MAX, 1);
#endif
    if (!_options.dataDir.empty()) engine::DataFolder::SetPath(_options.dataDir);
    // Said before anything else, where the player sees it: a data folder that is a file cannot
    // hold any progress, so nothing is played; one that cannot be written is played without it.
    const auto chosen = engine::DataFolder::ChosenPath();
    if (engine::FileStatus writable = engine::DataFolder::CheckWritable(chosen); !writable) {
        std::fprintf(stderr, "Progress can't be saved: %s\n", writable.error.c_str());
        std::error_code ec;
        if (std::filesystem::exists(chosen, ec) && !std::filesystem::is_directory(chosen, ec)) return kDataFolderIsAFile;
    }
    const auto dataDir = engine::DataFolder::Path();
    Log::AddSink(Log::MakeConsoleSink(_options.quiet, _options.summary));
    Log::AddSink(Log::MakeFileSink((dataDir / "log.txt").string()));
    engine::Prefs::Open(dataDir / "prefs.json");

    // The tools run instead of the game, with the same log and data folder.
    if (!_options.checkLevelPath.empty()) return Finish(RunLevelCheck(_options.checkLevelPath));
    if (_options.uiGallery) return Finish(RunUiGallery(_options.headless, _options.screenshotPath));

    // SIGINT and SIGTERM end the game as a quit does: it saves, prints its summary, exits with 0.
    engine::TerminationSignals::Install();
    const auto wallStart = std::chrono::steady_clock::now();
    RunFigures figures;
    int exitCode = 0;
    {
        GameSession session(_options);
        engine::Engine& engine = session.GetEngine();
        const bool screenshot = !_options.screenshotPath.empty();
        while (!engine.QuitRequested()) {
            // The game scene opens at the end of a frame and is drawn by the next one.
            const bool menuOpen = figures.startupMs == 0 && engine.Scenes().ActiveScene() &&
                                  engine.Scenes().ActiveScene()->BuildIndex() == scenes::kGameSceneIndex;
            session.RunFrame();
            if (menuOpen) figures.startupMs = StartupClock::MillisecondsSinceStart();
            const double now = engine.GetClock().gameTime + 1e-9;
            // A paused game's clock stands still: its picture is taken once real time is there.
            const bool paused = engine.GetClock().timeScale <= 0 && engine.GetClock().realTime + 1e-9 >= _options.screenshotAt;
            if (screenshot && (now >= _options.screenshotAt || paused)) {
                auto* renderer = engine.GetSubsystem<engine::Renderer>();
                if (!renderer->CaptureFrame(_options.screenshotPath)) exitCode = 1;
                break;
            }
            if (_options.seconds && now >= *_options.seconds) break;
            if (engine::TerminationSignals::Received()) break;
        }
        session.Shutdown();
        figures.seed = _options.seed;
        figures.frames = engine.GetClock().frameCount;
        figures.gameSeconds = engine.GetClock().gameTime;
        AddPlayFigures(session, figures);
    }
    figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    figures.peakRssMb = RunStats::PeakRssMb();
    if (_options.summary) {
        std::printf("%s\n", SummaryJson(figures).c_str());
    } else if (_options.headless) {
        std::printf("%s", ReadableSummary(figures).c_str());
    }
    return Finish(exitCode);
}

int GameApp::Finish(int exitCode) {
    engine::Prefs::Close();
    engine::Log::RemoveAllSinks();
    return exitCode;
}

}  // namespace app
