/*
 * Fills in the options of three local services and adds each service to the engine as a subsystem,
 * all in one call. The advert and games options are layered: values set here first, then the
 * settings' text, then the command line's. Analytics takes no text, just a folder and the
 * settings' size limit.
 */
#include "app/PlatformServices.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/util/Log.h"
#include "game/foundation/ZarvoSettings.h"
#include "scenes/ServicesTuning.h"

namespace app {

namespace {

constexpr double kScreenAutoCloseSeconds = 3.0;

// The settings' text, then the command line's over it; a bad settings text is logged and left out.
template <typename T>
T Configured(T options, const std::string& fromSettings, const std::string& fromCommandLine, const char* what) {
    // Apply answers with its complaint as text, empty when there is none; a complaint is logged
    // and start-up goes on.
    if (const std::string problem = options.Apply(fromSettings); !problem.empty()) {
        engine::Log::Warning("Settings: ignoring {} ({})", what, problem);
    }
    options.Apply(fromCommandLine);  // checked when the command line was read
    return options;
}

}  // namespace

void AddPlatformServices(engine::Engine& engine, const Options& options) {
    const game::ZarvoSettings& settings = game::ZarvoSettings::Instance();
    const bool unattended = options.headless || options.autoplay;
    const auto dataDir = engine::DataFolder::Path();

    engine::LocalAdNetworkOptions ads;
    ads.seed = options.seed;
    ads.autoClose = unattended;
    // The seed and auto-close are in place before the texts are applied, so a text that names them
    // has the last word.
    engine.AddSubsystem<engine::LocalAdNetwork>(Configured(ads, settings.LocalAds, options.ads, "LocalAds"));

    engine::LocalAnalyticsOptions analytics;
    analytics.folder = dataDir;
    analytics.maxBytes = static_cast<uint64_t>(settings.AnalyticsMaxBytes);
    engine.AddSubsystem<engine::LocalAnalytics>(analytics);

    engine::LocalGamesServiceOptions games;
    games.folder = dataDir / "GamesService";
    games.autoCloseSeconds = unattended ? kScreenAutoCloseSeconds : 0.0;
    auto& service = engine.AddSubsystem<engine::LocalGamesService>(
        Configured(games, settings.LocalSignIn, options.signIn, "LocalSignIn"));
    // The definitions come from the scenes' tuning, which keeps this game's achievements out of
    // the engine's service.
    service.Define(scenes::LocalAchievementDefinitions(), scenes::kLeaderboardId, scenes::kLeaderboardName);
}

}  // namespace app
