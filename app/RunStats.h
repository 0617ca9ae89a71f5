#pragma once
// The figures of a session of play, for the summary: runs started, the distance of every run
// (the last one so far when it is still under way), coins taken, deaths, stumbles and
// power-ups picked up, counted from the game's announcements; and the size of every pool the
// world keeps, with the counts of live objects, routines and tweens, sampled whenever asked (the
// session samples every frame) from the game scene last loaded, with the largest size each ever
// had. The peak memory of the process comes from the system.
//
// It only listens and reads: it changes nothing in the game. Sampling does not allocate.

#include "engine/core/Channel.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/progression/EPowerUpType.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {
class CollectableSpawner;
class ObstacleGenerator;
class PlatformGenerator;
}  // namespace game

namespace app {

class RunStats {
public:
    enum Pool : int { Platforms, Obstacles, Coins, Pickups, Objects, Routines, Tweens, kPoolCount };
    static std::string_view PoolName(Pool pool);

    explicit RunStats(engine::Engine& engine);
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    // Reads the pool sizes now; the pools of the world are those of the game scene last loaded.
    void Sample();

    int Runs() const { return _runs; }
    // The distance of every run, the last one so far when it is still under way.
    std::vector<int> Distances() const;
    int BestDistance() const;
    // Of Distances(); 0 before any run.
    double MedianDistance() const;
    int64_t TotalCoins() const { return _totalCoins; }
    int Deaths() const { return _deaths; }
    int Stumbles() const { return _stumbles; }
    int PowerUps() const { return _powerUps; }
    int PoolSize(Pool pool) const { return _sizes[static_cast<size_t>(pool)]; }
    int PeakPoolSize(Pool pool) const { return _peaks[static_cast<size_t>(pool)]; }

    // The process's peak resident memory (VmHWM), in megabytes; 0 where the system does not say.
    static double PeakRssMb();

private:
    void SceneLoaded(engine::Scene& scene, engine::SceneLoadMode mode);
    void RunStarted();
    void DistanceReported(int distance);
    void CoinsReported(int runCoins);
    void RunEnded(int distance, int coins, int multiplier);
    void RunnerDied(int direction);
    void RunnerStumbled(bool started, int direction);
    void PowerUpStarted(game::EPowerUpType type, float duration);

    engine::Engine& _engine;
    std::vector<engine::SubscriptionId> _subscriptions;
    engine::Ref<game::PlatformGenerator> _platforms;
    engine::Ref<game::ObstacleGenerator> _obstacles;
    engine::Ref<game::CollectableSpawner> _collectables;

    int _runs = 0;
    int _currentDistance = 0;
    int _currentCoins = 0;
    std::vector<int> _finished;
    int64_t _totalCoins = 0;
    int _deaths = 0;
    int _stumbles = 0;
    int _powerUps = 0;
    std::array<int, kPoolCount> _sizes{};
    std::array<int, kPoolCount> _peaks{};
};

}  // namespace app
