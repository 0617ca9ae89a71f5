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
    : engine_(std::make_unique<engine::Engine>(EngineOptionsOf(options))) {
    engine::Engine& engine = *engine_;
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
    stats_ = std::make_unique<RunStats>(engine);
    if (options.autoplay) {
        autopilot_ = std::make_unique<Autopilot>(engine);
        engine.AddInputSource(autopilot_.get());
    }
    engine.Scenes().LoadScene(scenes::kSplashSceneIndex);
}

GameSession::~GameSession() {
    Shutdown();
    // The listeners go first: nothing the game announces while it is torn down is wanted.
    if (autopilot_) engine_->RemoveInputSource(autopilot_.get());
    autopilot_.reset();
    stats_.reset();
    engine_.reset();
}

void GameSession::RunFrame() {
    const auto start = std::chrono::steady_clock::now();
    engine_->RunFrame();
    costs_.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    // Counting the live objects walks them all: a few times a second is enough to follow them.
    if (engine_->GetClock().frameCount % kSampleEveryFrames == 0) stats_->Sample();
}

double GameSession::GameSeconds() const { return engine_->GetClock().gameTime; }

void GameSession::Shutdown() {
    stats_->Sample();
    engine_->Shutdown();
}

}  // namespace app
