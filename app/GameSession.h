#pragma once
// The game as the executable plays it: the engine with its subsystems (the window, the renderer
// and the sound unless headless; HTTP, reachability, physics), the game's scenes loaded from the
// loading scene on, the autopilot when asked for, and the figures of the session. The app runs
// one; the soak test and the soak benchmark run one headless, so what they measure is the game
// the player gets. It times every frame.
//
// The data folder, the preference store and the log belong to the caller, which sets them up
// before and closes them after.

#include "app/CommandLine.h"
#include "app/FrameCosts.h"

#include <memory>

namespace engine {
class Engine;
}

namespace app {

class Autopilot;
class RunStats;

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& GetEngine() { return *_engine; }
    // Null unless the options asked for it.
    Autopilot* Pilot() { return _autopilot.get(); }
    const Autopilot* Pilot() const { return _autopilot.get(); }
    const RunStats& Stats() const { return *_stats; }
    // The wall time of every frame run so far.
    const FrameCosts& Costs() const { return _costs; }

    // One frame of the game; every few frames, a sample of the pools.
    void RunFrame();
    // Game time so far, seconds.
    double GameSeconds() const;
    // The app-quit hooks and the subsystems' shutdown (the destructor does it too); the last
    // sample of the pools is taken before.
    void Shutdown();

private:
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<Autopilot> _autopilot;
    std::unique_ptr<RunStats> _stats;
    FrameCosts _costs;
};

}  // namespace app
