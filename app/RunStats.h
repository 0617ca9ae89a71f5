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

    int Runs() const { return runs_; }
    // The distance of every run, the last one so far when it is still under way.
    std::vector<int> Distances() const;
    int BestDistance() const;
    // Of Distances(); 0 before any run.
    double MedianDistance() const;
    int64_t TotalCoins() const { return totalCoins_; }
    int Deaths() const { return deaths_; }
    int Stumbles() const { return stumbles_; }
    int PowerUps() const { return powerUps_; }
    int PoolSize(Pool pool) const { return sizes_[static_cast<size_t>(pool)]; }
    int PeakPoolSize(Pool pool) const { return peaks_[static_cast<size_t>(pool)]; }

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

    engine::Engine& engine_;
    std::vector<engine::SubscriptionId> subscriptions_;
    engine::Ref<game::PlatformGenerator> platforms_;
    engine::Ref<game::ObstacleGenerator> obstacles_;
    engine::Ref<game::CollectableSpawner> collectables_;

    int runs_ = 0;
    int currentDistance_ = 0;
    int currentCoins_ = 0;
    std::vector<int> finished_;
    int64_t totalCoins_ = 0;
    int deaths_ = 0;
    int stumbles_ = 0;
    int powerUps_ = 0;
    std::array<int, kPoolCount> sizes_{};
    std::array<int, kPoolCount> peaks_{};
};

}  // namespace app
