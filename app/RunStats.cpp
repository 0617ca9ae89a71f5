#include "app/RunStats.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/MainCharacterController.h"
#include "game/world/CollectableSpawner.h"
#include "game/world/ObstacleGenerator.h"
#include "game/world/PlatformGenerator.h"
#include "scenes/GameScenes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

using game::GameManager;
using game::MainCharacterController;
using game::PowerUpManager;

std::string_view RunStats::PoolName(Pool pool) {
    switch (pool) {
        case Platforms: return "platforms";
        case Obstacles: return "obstacles";
        case Coins: return "coins";
        case Pickups: return "pickups";
        case Objects: return "objects";
        case Routines: return "routines";
        case Tweens: return "tweens";
        case kPoolCount: break;
    }
    return {};
}

RunStats::RunStats(engine::Engine& engine) : engine_(engine) {
    auto& events = MainCharacterController::CharacterEvent;
    subscriptions_.reserve(8);
    subscriptions_.push_back(engine::SceneManager::SceneLoaded().Subscribe(this, &RunStats::SceneLoaded));
    subscriptions_.push_back(GameManager::OnGameStart.Subscribe(this, &RunStats::RunStarted));
    subscriptions_.push_back(GameManager::OnUpdateRunDistance.Subscribe(this, &RunStats::DistanceReported));
    subscriptions_.push_back(GameManager::OnCoinCollected.Subscribe(this, &RunStats::CoinsReported));
    subscriptions_.push_back(GameManager::OnGameOver.Subscribe(this, &RunStats::RunEnded));
    subscriptions_.push_back(events.OnDie.Subscribe(this, &RunStats::RunnerDied));
    subscriptions_.push_back(events.OnStumble.Subscribe(this, &RunStats::RunnerStumbled));
    subscriptions_.push_back(PowerUpManager::OnActivatePowerUp.Subscribe(this, &RunStats::PowerUpStarted));
    finished_.reserve(64);
}

RunStats::~RunStats() {
    auto& events = MainCharacterController::CharacterEvent;
    engine::SceneManager::SceneLoaded().Unsubscribe(subscriptions_[0]);
    GameManager::OnGameStart.Unsubscribe(subscriptions_[1]);
    GameManager::OnUpdateRunDistance.Unsubscribe(subscriptions_[2]);
    GameManager::OnCoinCollected.Unsubscribe(subscriptions_[3]);
    GameManager::OnGameOver.Unsubscribe(subscriptions_[4]);
    events.OnDie.Unsubscribe(subscriptions_[5]);
    events.OnStumble.Unsubscribe(subscriptions_[6]);
    PowerUpManager::OnActivatePowerUp.Unsubscribe(subscriptions_[7]);
}

void RunStats::SceneLoaded(engine::Scene& scene, engine::SceneLoadMode /*mode*/) {
    if (scene.BuildIndex() != scenes::kGameSceneIndex) return;
    const engine::World& world = engine_.GetWorld();
    platforms_ = world.FindObjectOfType<game::PlatformGenerator>(true);
    obstacles_ = world.FindObjectOfType<game::ObstacleGenerator>(true);
    collectables_ = world.FindObjectOfType<game::CollectableSpawner>(true);
}

void RunStats::Sample() {
    auto set = [this](Pool pool, size_t size) {
        const int n = static_cast<int>(size);
        sizes_[static_cast<size_t>(pool)] = n;
        peaks_[static_cast<size_t>(pool)] = std::max(peaks_[static_cast<size_t>(pool)], n);
    };
    // The world's pools keep the sizes of the last game scene while another scene is up.
    if (const game::PlatformGenerator* p = platforms_.Get()) set(Platforms, p->PlatformPool().size());
    if (const game::ObstacleGenerator* o = obstacles_.Get()) set(Obstacles, o->ObstaclePool().size());
    if (const game::CollectableSpawner* c = collectables_.Get()) {
        set(Coins, c->CoinPool().size());
        set(Pickups, c->PowerUpList().size());
    }
    set(Objects, static_cast<size_t>(engine_.GetWorld().ObjectCount()));
    set(Routines, static_cast<size_t>(engine_.Routines().RunningCount()));
    set(Tweens, static_cast<size_t>(engine_.Tweens().ActiveCount()));
}

std::vector<int> RunStats::Distances() const {
    std::vector<int> all = finished_;
    if (runs_ > static_cast<int>(finished_.size())) all.push_back(currentDistance_);
    return all;
}

int RunStats::BestDistance() const {
    const std::vector<int> all = Distances();
    return all.empty() ? 0 : *std::max_element(all.begin(), all.end());
}

double RunStats::MedianDistance() const {
    std::vector<int> sorted = Distances();
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
}

void RunStats::RunStarted() {
    ++runs_;
    currentDistance_ = 0;
    currentCoins_ = 0;
}

void RunStats::DistanceReported(int distance) { currentDistance_ = distance; }

void RunStats::CoinsReported(int runCoins) {
    totalCoins_ += runCoins - currentCoins_;
    currentCoins_ = runCoins;
}

void RunStats::RunEnded(int distance, int /*coins*/, int /*multiplier*/) {
    finished_.push_back(distance);
    currentDistance_ = 0;
    currentCoins_ = 0;
}

void RunStats::RunnerDied(int /*direction*/) { ++deaths_; }

void RunStats::RunnerStumbled(bool started, int /*direction*/) {
    if (started) ++stumbles_;
}

void RunStats::PowerUpStarted(game::EPowerUpType /*type*/, float /*duration*/) { ++powerUps_; }

double RunStats::PeakRssMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return static_cast<double>(kb) / 1024.0;
}

}  // namespace app
