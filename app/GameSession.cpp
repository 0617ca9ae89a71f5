#include "app/GameSession.h"

#include "app/PlatformServices.h"
#include "app/RunStats.h"
#include "app/autopilot/Autopilot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PrefsSaver.h"
#include "engine/platform/Reachability.h"
#include "game/foundation/ZarvoSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/util/Log.h"
#include "scenes/GameScenes.h"
#include "scenes/ui/PanelShowcase.h"

#include <chrono>

namespace app {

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

constexpr uint64_t kSampleEveryFrames = 30;

engine::EngineOptions EngineOptionsOf(const Options& options) {
    engine::EngineOptions eo;
    eo.headless = options.headless;
    eo.fixedClock = options.fixedClock;
    eo.seed = options.seed;
    return eo;
}

}  // namespace

GameSession::GameSession(const Options& options)
    : _engine(std::make_unique<engine::Engine>(EngineOptionsOf(options))) {
    engine::Engine& engine = *_engine;
    // Before any manager reads the settings: the content server replaces the bundled content.
    if (!options.contentUrl.empty()) game::ZarvoSettings::UseContentUrl(options.contentUrl);
    if (options.skipTutorial) game::ZarvoSettings::UseSkipTutorial();
    // Painted meanwhile: opening the window is mostly waiting on the display and the driver.
    // Headless nothing is drawn, and what is needed is made where it is first used.
    if (!options.headless) scenes::PrepareGameScene();
    AddFrontEnd(engine, options);
    auto& http = engine.AddSubsystem<engine::HttpClient>();
    engine.AddSubsystem<engine::Reachability>(http);
    engine.AddSubsystem<engine::PhysicsWorld>();
    AddPlatformServices(engine, options);
    engine.AddSubsystem<engine::PrefsSaver>();
    scenes::RegisterGameScenes(engine);
    scenes::PanelShowcase::SetRequested(options.showPanel);
    _stats = std::make_unique<RunStats>(engine);
    if (options.autoplay) {
        _autopilot = std::make_unique<Autopilot>(engine);
        engine.AddInputSource(_autopilot.get());
    }
    // On a real clock the first scene is built here, before the first frame, rather than at
    // that frame's end: so the first frame drawn is already the splash (its panel comes alive in
    // that frame), not an empty black one, and the start-up's work begins a frame sooner. A fixed
    // clock keeps the load at the end of the first frame, so that a seed replays frame for frame
    // as it always has, headless and in the window alike.
    engine.Scenes().LoadScene(scenes::kSplashSceneIndex);
    if (!engine.HasFixedClock()) engine.Scenes().Update();
}

GameSession::~GameSession() {
    Shutdown();
    // The listeners go first: nothing the game announces while it is torn down is wanted.
    if (_autopilot) _engine->RemoveInputSource(_autopilot.get());
    _autopilot.reset();
    _stats.reset();
    _engine.reset();
}

void GameSession::RunFrame() {
    const auto start = std::chrono::steady_clock::now();
    _engine->RunFrame();
    _costs.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    // Counting the live objects walks them all: a few times a second is enough to follow them.
    if (_engine->GetClock().frameCount % kSampleEveryFrames == 0) _stats->Sample();
}

double GameSession::GameSeconds() const { return _engine->GetClock().gameTime; }

void GameSession::Shutdown() {
    _stats->Sample();
    _engine->Shutdown();
}

}  // namespace app
